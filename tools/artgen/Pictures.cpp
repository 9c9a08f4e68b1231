/*
 * Paints each picture from back to front on a canvas of fixed size: shadow or gradient body first,
 * then white highlights and the border, then the emoji and any words. Each call composites over
 * what is already there, so the order of calls is the stacking order. Emoji and text come from the
 * shared FontSet as separate canvases, which DrawEmoji and DrawTitle place over their own blurred
 * shadows. Positions are literal pixels for each canvas size, so a new size means new numbers
 * throughout the method.
 */
#include "Pictures.h"

#include <cmath>

namespace {

const Color White { 1, 1, 1, 1 };
const Color Black { 0, 0, 0, 1 };

// Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
int Round(float value)
{
    return static_cast<int>(std::lround(value));
}

// A highlight over the upper part of a shape: white fading out downwards.
Paint Gloss(float top, float bottom, float strength)
{
    // Both ends are white and only the alpha changes. Both points have x = 0, so the blend runs
    // straight down.
    return LinearGradient(0, top, White.WithAlpha(strength), 0, bottom, White.WithAlpha(0));
}

}

void Pictures::DrawEmoji(Canvas& canvas, const std::string& emoji, float centerX, float centerY, float size, float drop)
{
    Canvas picture = m_fonts.Emoji(emoji);
    // The longer side becomes `size` and the other follows: a 136×128 picture at size 164 is
    // scaled by about 1.206 to 164×154. The minimum of 1 below keeps a very thin picture from
    // vanishing.
    float scale = size / static_cast<float>(std::max(picture.Width(), picture.Height()));
    Canvas scaled
        = picture.Resized(std::max(1, Round(picture.Width() * scale)), std::max(1, Round(picture.Height() * scale)));
    int left = Round(centerX - scaled.Width() / 2.0f);
    int top = Round(centerY - scaled.Height() / 2.0f);
    if (drop > 0) {
        // The blur grows with the emoji: size 270 gives 11.25, and sizes up to 72 get 3.
        float blur = std::max(3.0f, size / 24);
        Canvas shadow = scaled.Shadow(blur, Black.WithAlpha(0.35f));
        // The shadow is larger than the picture by the same margin on every side. Half the
        // difference is that margin, and moving the shadow back by it lines the two up before
        // `drop` lowers the shadow.
        int padding = (shadow.Width() - scaled.Width()) / 2;
        canvas.Draw(shadow, left - padding, top - padding + Round(drop));
    }
    canvas.Draw(scaled, left, top);
}

Canvas Pictures::FittedTitle(const std::string& text, int pixelSize, int maximumWidth)
{
    Canvas line = m_fonts.Title(text, pixelSize);
    if (line.Width() <= maximumWidth)
        return line;
    return m_fonts.Title(text, pixelSize * maximumWidth / line.Width());
}

void Pictures::DrawTitle(Canvas& canvas, const Canvas& text, float left, float top, float opacity)
{
    float blur = std::max(3.0f, static_cast<float>(text.Height()) / 14);
    Canvas shadow = text.Shadow(blur, Black.WithAlpha(0.45f));
    int padding = (shadow.Width() - text.Width()) / 2;
    canvas.Draw(shadow, Round(left) - padding, Round(top) - padding + Round(blur / 2), opacity);
    canvas.Draw(text, Round(left), Round(top), opacity);
}

Canvas Pictures::Symbol(const std::string& emoji, const Theme& theme)
{
    Canvas canvas(256, 256);
    const float inset = 12;
    const float size = 256 - inset * 2;
    const float radius = 56;
    // The black plate is never drawn itself; it only gives Shadow a shape with the outline of the
    // tile.
    Canvas plate(256, 256);
    plate.FillRoundedRect(inset, inset, size, size, radius, Solid(Black));
    Canvas plateShadow = plate.Shadow(8, Black.WithAlpha(0.3f));
    int padding = (plateShadow.Width() - 256) / 2;
    canvas.Draw(plateShadow, -padding, -padding + 4);
    // The gradient ends at 244, the tile's lower edge: inset 12 plus size 232.
    canvas.FillRoundedRect(inset, inset, size, size, radius, LinearGradient(0, inset, theme.top, 0, 244, theme.bottom));
    // The highlight lies inside the tile, from 18 to about 122, so it ends before its gradient
    // reaches zero at 130.
    canvas.FillRoundedRect(inset + 8, inset + 6, size - 16, size * 0.45f, radius - 10, Gloss(inset, 130, 0.45f));
    canvas.StrokeRoundedRect(inset, inset, size, size, radius, 5, Solid(theme.border));
    DrawEmoji(canvas, emoji, 128, 130, 164, 6);
    return canvas;
}

Canvas Pictures::LevelCard(const std::vector<std::string>& emojis, const Theme& theme, const std::string& badge)
{
    Canvas canvas(480, 320);
    canvas.FillRoundedRect(0, 0, 480, 320, 36, LinearGradient(0, 0, theme.top, 480, 320, theme.bottom));
    // A few soft bubbles keep the card from looking flat; fixed places keep the output the same each run.
    const float bubbles[][3] = { { 60, 50, 70 }, { 430, 60, 50 }, { 400, 290, 90 }, { 40, 300, 40 } };
    for (auto& bubble : bubbles)
        canvas.FillCircle(bubble[0], bubble[1], bubble[2], Solid(White.WithAlpha(0.10f)));
    canvas.FillRoundedRect(8, 6, 464, 130, 30, Gloss(6, 136, 0.28f));
    canvas.StrokeRoundedRect(0, 0, 480, 320, 36, 5, Solid(theme.border));

    // The first emoji is drawn last so that it lies in front. At full width it spans 160 to 320
    // and its neighbours 50 to 170 and 310 to 430, so each is overlapped by 10 pixels. Emojis
    // after the third are not drawn.
    if (emojis.size() >= 3) {
        DrawEmoji(canvas, emojis[1], 110, 150, 120, 6);
        DrawEmoji(canvas, emojis[2], 370, 150, 120, 6);
        DrawEmoji(canvas, emojis[0], 240, 140, 160, 8);
    } else {
        // Two emojis stand at 160 and 320, evenly about the card's middle at 240.
        for (size_t i = 0; i < emojis.size(); ++i)
            DrawEmoji(canvas, emojis[i], 160 + 160 * static_cast<float>(i), 140, 150, 8);
    }

    Canvas text = m_fonts.Title(badge, 38);
    // The pill leaves 24 pixels on each side of the words: text 150 wide gives a pill of 198
    // starting at 141. A radius of half the height makes its ends round.
    float pillWidth = static_cast<float>(text.Width()) + 48;
    float pillHeight = 60;
    float pillLeft = (480 - pillWidth) / 2;
    float pillTop = 240;
    canvas.FillRoundedRect(pillLeft, pillTop, pillWidth, pillHeight, pillHeight / 2, Solid(Black.WithAlpha(0.35f)));
    canvas.StrokeRoundedRect(pillLeft, pillTop, pillWidth, pillHeight, pillHeight / 2, 3, Solid(theme.border));
    DrawTitle(canvas, text, pillLeft + 24, pillTop + (pillHeight - static_cast<float>(text.Height())) / 2);
    return canvas;
}

Canvas Pictures::Banner(
    const std::string& emoji, const std::string& title, const std::string& subtitle, const Theme& theme)
{
    Canvas canvas(1000, 400);
    canvas.FillRoundedRect(0, 0, 1000, 400, 40, LinearGradient(0, 0, theme.top, 1000, 400, theme.bottom));
    // The gradient reaches zero alpha exactly at the circle's radius, so the glow has no visible
    // rim.
    canvas.FillCircle(780, 200, 230, RadialGradient(780, 200, 230, White.WithAlpha(0.30f), White.WithAlpha(0)));
    const float sparkles[][3] = { { 560, 70, 10 }, { 620, 330, 7 }, { 940, 60, 9 }, { 960, 330, 12 }, { 600, 190, 5 } };
    for (auto& sparkle : sparkles)
        canvas.FillCircle(sparkle[0], sparkle[1], sparkle[2], Solid(White.WithAlpha(0.55f)));
    canvas.FillRoundedRect(10, 8, 980, 150, 34, Gloss(8, 158, 0.22f));
    canvas.StrokeRoundedRect(0, 0, 1000, 400, 40, 6, Solid(theme.border));
    // The emoji reaches from 645 to 915 at most, and lines starting at 70 and 74 with the 560
    // limit end by 634.
    DrawEmoji(canvas, emoji, 780, 195, 270, 12);

    // The words end before the emoji's glow; a longer (English) line is set smaller to stay clear of it.
    constexpr int TextWidth = 560;
    Canvas heading = FittedTitle(title, 100, TextWidth);
    Canvas tagline = FittedTitle(subtitle, 44, TextWidth);
    // The two lines and the 6 pixel gap are centred as one block: heights 145 and 64 make 215, so
    // the block starts at 92.5.
    float blockHeight = static_cast<float>(heading.Height() + tagline.Height()) + 6;
    float top = (400 - blockHeight) / 2;
    DrawTitle(canvas, heading, 70, top);
    DrawTitle(canvas, tagline, 74, top + static_cast<float>(heading.Height()) + 6, 0.92f);
    return canvas;
}

Canvas Pictures::AchievementIcon(const std::string& emoji, const Theme& theme)
{
    Canvas canvas(160, 160);
    Canvas disc(160, 160);
    // An opaque disc used only as the source of the shadow, like the plate in Symbol.
    disc.FillCircle(80, 80, 72, Solid(Black));
    Canvas discShadow = disc.Shadow(6, Black.WithAlpha(0.35f));
    int padding = (discShadow.Width() - 160) / 2;
    canvas.Draw(discShadow, -padding, -padding + 3);
    canvas.FillCircle(80, 80, 72, LinearGradient(0, 8, theme.top, 0, 152, theme.bottom));
    // The light is centred at y = 40, above the circle's own centre at 60, so it is brightest near
    // the top and gone before the circle's lower edge.
    canvas.FillCircle(80, 60, 52, RadialGradient(80, 40, 60, White.WithAlpha(0.35f), White.WithAlpha(0)));
    canvas.StrokeCircle(80, 80, 72, 8, LinearGradient(0, 8, Color::Hex("#FFE9A0"), 0, 152, theme.border));
    canvas.StrokeCircle(80, 80, 64, 2, Solid(White.WithAlpha(0.5f)));
    DrawEmoji(canvas, emoji, 80, 82, 84, 4);
    return canvas;
}

Canvas Pictures::AppIcon()
{
    Canvas canvas(256, 256);
    canvas.FillRoundedRect(
        8, 8, 240, 240, 56, LinearGradient(0, 8, Color::Hex("#7B2FF7"), 256, 248, Color::Hex("#F107A3")));
    canvas.FillCircle(128, 120, 120, RadialGradient(128, 110, 120, White.WithAlpha(0.30f), White.WithAlpha(0)));
    canvas.FillRoundedRect(16, 14, 224, 100, 48, Gloss(14, 114, 0.30f));
    canvas.StrokeRoundedRect(
        8, 8, 240, 240, 56, 7, LinearGradient(0, 8, Color::Hex("#FFE38A"), 0, 248, Color::Hex("#E0A21B")));
    DrawEmoji(canvas, "🎰", 128, 132, 176, 8);
    return canvas;
}

Canvas Pictures::AppIcon(int size)
{
    // Reducing the full icon to 16 px would leave its 7 pixel frame about 0.44 px wide. The 20
    // pixel frame below keeps 1.25 px, and the emoji gets 13.5 px instead of 11.
    if (size >= 48)
        return AppIcon().Resized(size, size);
    // Painted at 256 and reduced: the tile fills the square, the frame is thicker and the emoji larger.
    Canvas canvas(256, 256);
    canvas.FillRoundedRect(
        0, 0, 256, 256, 56, LinearGradient(0, 0, Color::Hex("#7B2FF7"), 256, 256, Color::Hex("#F107A3")));
    canvas.StrokeRoundedRect(
        0, 0, 256, 256, 56, 20, LinearGradient(0, 0, Color::Hex("#FFE38A"), 0, 256, Color::Hex("#E0A21B")));
    // A drop of 0 makes DrawEmoji leave out the shadow.
    DrawEmoji(canvas, "🎰", 128, 130, 216, 0);
    return canvas.Resized(size, size);
}
