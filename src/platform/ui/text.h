// Text: a UTF-8 string drawn in DejaVu Sans at a font size, colour and alignment inside its
// rect, wrapped at the rect's width unless told not to. Depends on graphic.h.
#pragma once

#include <string>

#include "platform/ui/graphic.h"

namespace lintas {

class Text final : public Graphic {
public:
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1.f;

    Text() { SetColor(Color::FromBytes(50, 50, 50)); }

    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }

    TextStyle style() const;
    void Draw(UiPainter& painter, const UiFrame& frame, float alpha) const override;

private:
    std::string text_;
};

}  // namespace lintas
