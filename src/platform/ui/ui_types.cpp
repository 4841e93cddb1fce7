// UI class declarations for calls by name (see ui_types.h).
#include "platform/ui/ui_types.h"

#include "platform/core/registry.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/enable_event.h"
#include "platform/ui/event_system.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_codecs.h"

namespace lintas {

namespace {

// Declares the UI classes to the type registry, each under a string name with the members that can
// be reached by name. RegisterUiTypes is the one entry point and runs three helpers on the same
// registry: layout, then graphics, then controls. Property entries pass a getter and a setter, so
// the class keeps control of a write, while Field entries pass a pointer to the data member
// itself. The strings are what text refers to, so renaming a C++ member leaves them valid, but
// editing a string breaks the scenes that use it.
void RegisterLayout(TypeRegistry& r) {
    r.Register<RectTransform>("RectTransform")
        .Property("anchorMin", &RectTransform::anchorMin, &RectTransform::SetAnchorMin)
        .Property("anchorMax", &RectTransform::anchorMax, &RectTransform::SetAnchorMax)
        .Property("pivot", &RectTransform::pivot, &RectTransform::SetPivot)
        .Property("anchoredPosition", &RectTransform::anchoredPosition,
                  &RectTransform::SetAnchoredPosition)
        .Property("sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta);
    // Canvas settings are plain data members here, with no setter to react to a change, unlike the
    // RectTransform entries above.
    r.Register<Canvas>("Canvas")
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("scaleWithScreenSize", &Canvas::scaleWithScreenSize)
        .Field("constantScaleFactor", &Canvas::constantScaleFactor)
        .Field("sortingOrder", &Canvas::sortingOrder);
    // Only alpha goes through a setter; the three flags are bound directly to their members.
    r.Register<CanvasGroup>("CanvasGroup")
        .Property("alpha", &CanvasGroup::alpha, &CanvasGroup::SetAlpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
    // Declared by name alone: no member of the mask is offered to the registry.
    r.Register<RectMask2D>("RectMask2D");
    r.Register<GridLayoutGroup>("GridLayoutGroup")
        .Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Field("padding", &GridLayoutGroup::padding)
        .Field("columns", &GridLayoutGroup::columns);
}

void RegisterGraphics(TypeRegistry& r) {
    // Registered ahead of Image, RawImage and Text, which name Graphic as their base; keep it
    // first in this function.
    r.Register<Graphic>("Graphic")
        .Property("color", &Graphic::color, &Graphic::SetColor)
        .Field("raycastTarget", &Graphic::raycastTarget);
    // color and raycastTarget are not repeated here, since Base<Graphic> ties Image to the entry
    // that declares them. sprite and fillAmount have setters, while the other fill settings are
    // bound as bare members.
    r.Register<Image>("Image")
        .Base<Graphic>()
        .Property("sprite", &Image::sprite, &Image::SetSprite)
        .Field("type", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Property("fillAmount", &Image::fillAmount, &Image::SetFillAmount);
    r.Register<RawImage>("RawImage")
        .Base<Graphic>()
        .Property("texture", &RawImage::texture, &RawImage::SetTexture)
        .Field("uvRect", &RawImage::uvRect);
    // The string goes through SetText, but the font and layout settings are bound as bare members.
    // Colour comes from the Graphic entry.
    r.Register<Text>("Text")
        .Base<Graphic>()
        .Property("text", &Text::text, &Text::SetText)
        .Field("fontSize", &Text::fontSize)
        .Field("fontStyle", &Text::fontStyle)
        .Field("alignment", &Text::alignment)
        .Field("wrap", &Text::wrap)
        .Field("lineSpacing", &Text::lineSpacing);
}

void RegisterControls(TypeRegistry& r) {
    // Base entry for Button and Slider below. interactable has a setter here, whereas the
    // CanvasGroup member of the same name is a bare field.
    r.Register<Selectable>("Selectable")
        .Property("interactable", &Selectable::interactable, &Selectable::SetInteractable)
        .Field("transition", &Selectable::transition)
        .Field("colors", &Selectable::colors)
        .Field("targetGraphic", &Selectable::targetGraphic);
    r.Register<Button>("Button").Base<Selectable>().Field("onClick", &Button::onClick);
    // The range, the whole-number switch and the value are written through setters, so Slider code
    // runs on each of those writes; direction and the two rects are bound as bare members.
    r.Register<Slider>("Slider")
        .Base<Selectable>()
        .Property("minValue", &Slider::minValue, &Slider::SetMinValue)
        .Property("maxValue", &Slider::maxValue, &Slider::SetMaxValue)
        .Property("wholeNumbers", &Slider::wholeNumbers, &Slider::SetWholeNumbers)
        .Property("value", &Slider::value, &Slider::SetValue)
        .Field("direction", &Slider::direction)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect);
    // Names no base, so the Selectable members are not declared for it.
    r.Register<ScrollRect>("ScrollRect")
        .Field("content", &ScrollRect::content)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("scrollSensitivity", &ScrollRect::scrollSensitivity);
    r.Register<EventTrigger>("EventTrigger");
    r.Register<EnableEvent>("EnableEvent").Field("onEnabled", &EnableEvent::onEnabled);
    r.Register<EventSystem>("EventSystem")
        .Field("pixelDragThreshold", &EventSystem::pixelDragThreshold);
}

}  // namespace

// Adding a UI class means adding its entry to one of the three helpers; a derived class belongs
// after the base it names, as the present order has it.
void RegisterUiTypes(TypeRegistry& registry) {
    RegisterLayout(registry);
    RegisterGraphics(registry);
    RegisterControls(registry);
}

}  // namespace lintas
