/*
 * Keeps the bar over its enemy and turns health changes into steps of the green part's x scale.
 * Damage and healing both go through AddToScaleX, which adds without clamping, so the scale
 * matches the health only if each change is told once and by the same amount. A reset puts back
 * the scale saved in Awake.
 */
#include "enemies/health_bar.h"

#include "data/attribute_manager.h"
#include "enemies/enemy_templates.h"
#include "platform/input/camera.h"

namespace dw {

namespace {
constexpr float kStep = 0.041f;
}

void HealthBar::Awake() {
    if (Transform* p = transform().parent()) parent = p->gameObject();
    if (GameObject* g = greenBar.Get()) fullHealthScale_ = g->transform().localScale();
}

void HealthBar::Update() {
    if (Camera* cam = Camera::main()) transform().SetRotation(cam->transform().rotation());
    if (GameObject* p = parent.Get())
        transform().SetPosition(p->transform().position() +
                                Vector3{0, enemy_templates::healthBarLift, 0});
}

void HealthBar::AddToScaleX(float amount) {
    GameObject* g = greenBar.Get();
    if (!g) return;
    Vector3 s = g->transform().localScale();
    s.x += amount;
    g->transform().SetLocalScale(s);
}

void HealthBar::ReduceHealthBar(int damage, bool isMummyKing) {
    const float full = isMummyKing ? static_cast<float>(AttributeManager::mummyKingHealth)
                                   : static_cast<float>(AttributeManager::stoneManHealth);
    // A hit for a quarter of full health adds 0.041 x 0.25 = 0.01025, taking the scale from -0.041
    // to -0.03075.
    AddToScaleX(kStep * static_cast<float>(damage) / full);
}

void HealthBar::IncreaseHealthBar(int healingAmount) {
    AddToScaleX(-kStep * static_cast<float>(healingAmount) /
                static_cast<float>(AttributeManager::mummyKingHealth));
}

void HealthBar::ResetHealthBar() {
    if (GameObject* g = greenBar.Get()) g->transform().SetLocalScale(fullHealthScale_);
}

}  // namespace dw
