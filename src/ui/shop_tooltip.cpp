#include "ui/shop_tooltip.h"

#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/ui/rect_transform.h"

namespace dw {

void ShopTooltip::OnPointerEnter(const PointerEventData&) {
    GameObject* p = panel.Get();
    // A tower carried back over the shop (to be dropped there) brings up no note.
    if (!p || Input::GetMouseButton(0) || Input::touchCount() > 0) return;
    if (Text* t = titleText.Get()) t->text = title;
    if (Text* t = bodyText.Get()) t->text = body;
    if (RectTransform* r = p->GetComponent<RectTransform>()) {
        r->anchoredPosition.y = panelY;
        r->LayoutChanged();
    }
    p->SetActive(true);
}

void ShopTooltip::OnPointerExit(const PointerEventData&) {
    Hide();
}

void ShopTooltip::OnPointerDown(const PointerEventData&) {
    Hide();
}

void ShopTooltip::OnDisable() {
    Hide();
}

void ShopTooltip::Hide() {
    // Another item may have taken the panel over already.
    if (GameObject* p = panel.Get(); p && titleText && titleText->text == title)
        p->SetActive(false);
}

}  // namespace dw
