/*
 * Shows damage and gold as numbers that rise and fade, using a fixed set of text slots. EnemyHit
 * and EnemyKilled filter the events, Spawn takes a slot and fills it, and LateUpdate ages the
 * numbers, moves them through Place and returns finished slots. Once the first Spawn has filled
 * the free list, each slot is either in free_ or held by one entry of live_.
 */
#include "ui/popup_layer.h"

#include <algorithm>

#include "persistence/setting_keys.h"
#include "platform/input/camera.h"
#include "platform/time/clock.h"
#include "platform/ui/canvas_space.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace dw {

namespace {
constexpr Color kPopupGold = Color::Rgb(255, 206, 64);
constexpr Color kPopupDamage = Color::Rgb(255, 236, 220);
}  // namespace

// The listeners hold a plain `this`, so the layer must outlive any press of these buttons. They
// read the flag at the time of the press, which makes each press a flip.
void PopupLayer::Start() {
    goldOn_ = settings::kGoldPopups.Get() != 0;
    damageOn_ = settings::kDamageNumbers.Get() != 0;
    if (Button* b = goldPopupsToggle.Get())
        b->onClick.AddListener([this] { SetGoldPopups(!goldOn_); });
    if (Button* b = damageNumbersToggle.Get())
        b->onClick.AddListener([this] { SetDamageNumbers(!damageOn_); });
    ShowToggles();
}

// Affects new numbers only; those already in the air finish their flight.
void PopupLayer::SetGoldPopups(bool on) {
    goldOn_ = on;
    settings::kGoldPopups.Set(on ? 1 : 0);
    ShowToggles();
}

void PopupLayer::SetDamageNumbers(bool on) {
    damageOn_ = on;
    settings::kDamageNumbers.Set(on ? 1 : 0);
    ShowToggles();
}

void PopupLayer::ShowToggles() const {
    auto show = [this](const Ref<Button>& b, bool on) {
        if (Button* button = b.Get())
            if (auto* img = button->gameObject().GetComponent<Image>())
                img->sprite = on ? toggleOn : toggleOff;
    };
    show(goldPopupsToggle, goldOn_);
    show(damageNumbersToggle, damageOn_);
}

void PopupLayer::EnemyHit(Vector3 at, int damage) {
    if (damageOn_ && damage > 0) Spawn(at, damage, false);
}

void PopupLayer::EnemyKilled(Vector3 at, int gold) {
    if (!goldOn_ || gold <= 0) return;
    uint64_t frame = Time::frameCount();
    // Gold earned at the same spot in the same frame is added up, so kills worth 5 and 3 show "+8"
    // instead of two numbers on top of each other.
    for (Popup& p : live_)
        if (p.gold && p.frame == frame && p.at == at) {
            // The limit is tested by subtraction, since the sum itself could overflow; gold is
            // positive here, so the subtraction cannot.
            p.amount = p.amount > INT32_MAX - gold ? INT32_MAX : p.amount + gold;
            SetPopupText(p.slot, "+" + std::to_string(p.amount));
            return;
        }
    Spawn(at, gold, true);
}

void PopupLayer::Spawn(Vector3 at, int amount, bool gold) {
    if (!freeReady_) {
        freeReady_ = true;
        // Pushed from the highest down, because slots are taken from the back: three texts give 2,
        // 1, 0, and slot 0 goes out first.
        for (size_t i = texts.size(); i-- > 0;) free_.push_back(i);
    }
    Camera* cam = Camera::main();
    // Decided before a slot is taken, so a number that cannot be shown does not push out a live
    // one. It also ensures that live_ has an entry when free_ is empty.
    if (!cam || texts.empty()) return;
    if (free_.empty()) {
        // Every text is in the air: the oldest gives way.
        auto oldest =
            std::max_element(live_.begin(), live_.end(),
                             [](const Popup& a, const Popup& b) { return a.age < b.age; });
        free_.push_back(oldest->slot);
        live_.erase(oldest);
    }
    Popup p;
    p.slot = free_.back();
    free_.pop_back();
    Vector3 screen = cam->WorldToScreenPoint(at);
    // Converted once, so the number keeps its place on the canvas when the camera moves later.
    p.start = ScreenToCanvas({screen.x, screen.y});
    p.gold = gold;
    p.amount = amount;
    p.life = gold ? goldLife : damageLife;
    p.rise = gold ? goldRise : damageRise;
    p.color = gold ? kPopupGold : kPopupDamage;
    p.frame = Time::frameCount();
    p.at = at;
    SetPopupText(p.slot, gold ? "+" + std::to_string(amount) : std::to_string(amount));
    for (Text* t : {texts[p.slot].Get(), Shadow(p.slot)})
        if (t) {
            t->fontSize = gold ? goldSize : damageSize;
            t->bold = gold;
        }
    if (Text* root = Root(p.slot)) root->gameObject().SetActive(true);
    live_.push_back(p);
    // Placed at once, or the reused text would keep the position and colour of its last flight
    // until the next LateUpdate.
    Place(live_.back());
}

void PopupLayer::Place(const Popup& p) const {
    Text* t = texts[p.slot].Get();
    Text* root = Root(p.slot);
    if (!t || !root) return;
    // The share of the life that has passed, capped at 1. At 0.5 the number has risen 0.75 of its
    // way and is still fully opaque; at 0.75 it has risen about 0.94 and its opacity is half.
    float k = std::min(p.age / p.life, 1.0f);
    // Rises quickly at first and slows; fades out over its second half.
    float eased = 1 - (1 - k) * (1 - k);
    if (RectTransform* r = root->rectTransform())
        r->anchoredPosition = {p.start.x, p.start.y + (p.gold ? 20.0f : 46.0f) + p.rise * eased};
    float fade = k < 0.5f ? 1.0f : 1 - (k - 0.5f) * 2;
    Color c = p.color;
    c.a *= fade;
    t->color = c;
    if (Text* s = Shadow(p.slot)) s->color = Color::Rgb(40, 22, 8, static_cast<int>(200 * fade));
}

// The object that is moved and switched on or off. With a shadow, the main text is never moved
// itself, so it must hang below the shadow in the hierarchy.
Text* PopupLayer::Root(size_t slot) const {
    Text* s = Shadow(slot);
    return s ? s : texts[slot].Get();
}

// The list of shadows may be shorter than the list of texts; such slots simply have none.
Text* PopupLayer::Shadow(size_t slot) const {
    return slot < shadows.size() ? shadows[slot].Get() : nullptr;
}

void PopupLayer::SetPopupText(size_t slot, const std::string& text) const {
    if (Text* t = texts[slot].Get()) t->text = text;
    if (Text* s = Shadow(slot)) s->text = text;
}

void PopupLayer::LateUpdate() {
    if (live_.empty()) return;
    // Unscaled time keeps the numbers at the same pace when the game runs faster or is paused.
    float dt = Time::unscaledDeltaTime();
    for (size_t i = 0; i < live_.size();) {
        Popup& p = live_[i];
        p.age += dt;
        if (p.age >= p.life) {
            if (Text* root = Root(p.slot)) root->gameObject().SetActive(false);
            free_.push_back(p.slot);
            // The last entry fills the gap and i stays put, so the moved entry is aged in this
            // pass too. The slot is handed back first, as this line overwrites p.
            live_[i] = live_.back();
            live_.pop_back();
            continue;
        }
        Place(p);
        ++i;
    }
}

std::vector<std::string> PopupLayer::LiveTexts() const {
    std::vector<const Popup*> order;
    for (const Popup& p : live_) order.push_back(&p);
    // Removal shuffles live_, so the order is restored by age, oldest first.
    std::stable_sort(order.begin(), order.end(),
                     [](const Popup* a, const Popup* b) { return a->age > b->age; });
    std::vector<std::string> out;
    for (const Popup* p : order)
        if (Text* t = texts[p->slot].Get()) out.push_back(t->text);
    return out;
}

}  // namespace dw
