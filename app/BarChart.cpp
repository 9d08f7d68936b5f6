/*
 * Draws a bar chart into an RGBA buffer in memory and hands it to the PNG writer. Render does the
 * work on a fixed 900 by 520 canvas: it picks a value scale from the tallest bar, then paints
 * grid, axes, captions and bars in that order, since later strokes cover earlier ones. Every
 * stroke, text included, ends in Canvas::Dot, which clips to the canvas, so the layout code above
 * it needs no bounds checks. Text comes from the small built-in font.
 */
#include "app/BarChart.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "engine/render/PngWriter.h"

namespace app {

namespace {

constexpr int kWidth = 900, kHeight = 520;
// Margins around the plot. They leave it x from 80 to 870 and y from 60 to 410, an area 790 wide
// and 350 high; the wide bottom margin holds the bar labels and the x caption.
constexpr int kLeft = 80, kRight = 30, kTop = 60, kBottom = 110;

struct Rgb {
    unsigned char r, g, b;
};
constexpr Rgb kBackground{255, 255, 255}, kInk{30, 30, 30}, kGrid{225, 225, 225}, kBarColor{66, 120, 200};

// A 5x7 pixel font: each glyph is seven rows, the five low bits of a row its pixels (bit 4 leftmost).
struct Glyph {
    char c;
    std::array<uint8_t, 7> rows;
};
constexpr Glyph kFont[] = {
    {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}},  {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}},  {'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}},
    {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}},  {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
    {'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}},  {'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
    {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}},  {'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
    {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},  {'B', {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}},
    {'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}},  {'D', {0x1C, 0x12, 0x11, 0x11, 0x11, 0x12, 0x1C}},
    {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}},  {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}},
    {'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}},  {'H', {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}},  {'J', {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C}},
    {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}},  {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}},
    {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}},  {'N', {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11}},
    {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},  {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},
    {'Q', {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}},  {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
    {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}},  {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
    {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},  {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
    {'W', {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}},  {'X', {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}},
    {'Y', {0x11, 0x11, 0x11, 0x0A, 0x04, 0x04, 0x04}},  {'Z', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}},
    {'.', {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C}},  {',', {0x00, 0x00, 0x00, 0x00, 0x0C, 0x04, 0x08}},
    {'-', {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00}},  {'_', {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x1F}},
    {'%', {0x18, 0x19, 0x02, 0x04, 0x08, 0x13, 0x03}},  {'/', {0x00, 0x01, 0x02, 0x04, 0x08, 0x10, 0x00}},
    {'(', {0x02, 0x04, 0x08, 0x08, 0x08, 0x04, 0x02}},  {')', {0x08, 0x04, 0x02, 0x02, 0x02, 0x04, 0x08}},
    {':', {0x00, 0x0C, 0x0C, 0x00, 0x0C, 0x0C, 0x00}},  {'+', {0x00, 0x04, 0x04, 0x1F, 0x04, 0x04, 0x00}},
    {'=', {0x00, 0x00, 0x1F, 0x00, 0x1F, 0x00, 0x00}},  {'?', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x00, 0x04}},
    {'\'', {0x04, 0x04, 0x08, 0x00, 0x00, 0x00, 0x00}},
};

// Lower case is drawn as upper case. A space gives null, which Text treats as a blank cell, and a
// character that is not in the table gives the question mark. That fallback calls the function
// again, so '?' must stay in kFont or the recursion would not end.
const Glyph* GlyphOf(char c) {
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const Glyph& g : kFont)
        if (g.c == c) return &g;
    return c == ' ' ? nullptr : GlyphOf('?');
}

class Canvas {
public:
    // Four bytes per pixel, all 255 at first, which is opaque white.
    Canvas(int w, int h) : m_w(w), m_h(h), m_pixels(static_cast<size_t>(w * h * 4), 255) {}
    // Points outside the canvas are dropped, so a label that is too long is cut off at the edge
    // instead of writing past the buffer.
    void Dot(int x, int y, Rgb c) {
        if (x < 0 || y < 0 || x >= m_w || y >= m_h) return;
        unsigned char* p = &m_pixels[static_cast<size_t>((y * m_w + x) * 4)];
        p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
    }
    // Both corners are included and may come in either order; equal coordinates give a line one
    // pixel thick, which is how the grid and the axes are drawn.
    void Fill(int x0, int y0, int x1, int y1, Rgb c) {
        for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y)
            for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x) Dot(x, y, c);
    }
    // Each character takes a cell of six columns, five for the glyph and one as a gap, so four
    // characters at scale 2 are 48 wide. It counts bytes, so a multi-byte UTF-8 character takes
    // several cells.
    static int TextWidth(const std::string& text, int scale) { return static_cast<int>(text.size()) * 6 * scale; }
    // Text from (x, y) at its top-left; `vertical` runs it bottom to top.
    void Text(int x, int y, const std::string& text, int scale, Rgb c, bool vertical = false) {
        for (size_t i = 0; i < text.size(); ++i) {
            const Glyph* g = GlyphOf(text[i]);
            const int offset = static_cast<int>(i) * 6 * scale;
            if (!g) continue;
            for (int row = 0; row < 7; ++row)
                for (int col = 0; col < 5; ++col) {
                    // Column 0 tests bit 4 and column 4 tests bit 0: a row of 0x11 lights the two
                    // outer columns only.
                    if (!(g->rows[static_cast<size_t>(row)] >> (4 - col) & 1)) continue;
                    for (int sy = 0; sy < scale; ++sy)
                        for (int sx = 0; sx < scale; ++sx) {
                            int px = col * scale + sx, py = row * scale + sy;
                            // Turned a quarter to the left: glyph columns run upwards from y and
                            // glyph rows run to the right from x, so y is the bottom of the text
                            // here and not its top.
                            if (vertical) Dot(x + py, y - offset - px, c);
                            else Dot(x + offset + px, y + py, c);
                        }
                }
        }
    }
    std::vector<unsigned char>& pixels() { return m_pixels; }

private:
    int m_w, m_h;
    std::vector<unsigned char> m_pixels;
};

std::string Number(double v, int decimals) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

// A round step for about five ticks up to `top`.
double TickStep(double top) {
    // The step is the first of 1, 2, 5 or 10 times a power of ten that is not below a fifth of
    // `top`. For 37 the fifth is 7.4 and the power 1, which gives 10; for 100 it is 20, which is
    // kept. `top` must be above zero for the logarithm.
    const double raw = top / 5.0;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (raw <= m * magnitude) return m * magnitude;
    return 10 * magnitude;
}

}  // namespace

std::vector<unsigned char> BarChart::Render(int& width, int& height) const {
    width = kWidth, height = kHeight;
    Canvas canvas(kWidth, kHeight);
    canvas.Fill(0, 0, kWidth - 1, kHeight - 1, kBackground);
    canvas.Text((kWidth - Canvas::TextWidth(title, 3)) / 2, 16, title, 3, kInk);

    double top = 0;
    for (const Bar& b : bars) top = std::max(top, b.value);
    // With no bars, or none above zero, the axis runs from 0 to 1, which keeps TickStep and the
    // division in yOf defined.
    if (top <= 0) top = 1;
    const double step = TickStep(top);
    // The axis ends on a whole step: a tallest bar of 37 with step 10 gives an axis up to 40, and
    // yOf(37) is then 410 - 324 = 86.
    top = std::ceil(top / step) * step;
    const int plotBottom = kHeight - kBottom, plotTop = kTop, plotLeft = kLeft, plotRight = kWidth - kRight;
    auto yOf = [&](double v) { return plotBottom - static_cast<int>(std::lround((plotBottom - plotTop) * v / top)); };

    const int tickDecimals = step < 1 ? (step < 0.1 ? 2 : 1) : 0;
    // Adding up steps gathers rounding errors, so half a step of slack makes sure that the topmost
    // line is still drawn.
    for (double v = 0; v <= top + step * 0.5; v += step) {
        const int y = yOf(v);
        canvas.Fill(plotLeft, y, plotRight, y, kGrid);
        const std::string label = Number(v, tickDecimals);
        canvas.Text(plotLeft - 6 - Canvas::TextWidth(label, 1), y - 3, label, 1, kInk);
    }
    // The axes come after the grid so that they cover its line at zero.
    canvas.Fill(plotLeft, plotTop, plotLeft, plotBottom, kInk);
    canvas.Fill(plotLeft, plotBottom, plotRight, plotBottom, kInk);
    // Vertical text starts at its bottom end, so half its length is added to the middle of the
    // plot to centre it.
    canvas.Text(14, (plotTop + plotBottom) / 2 + Canvas::TextWidth(yLabel, 2) / 2, yLabel, 2, kInk, true);
    canvas.Text((plotLeft + plotRight - Canvas::TextWidth(xLabel, 2)) / 2, kHeight - 28, xLabel, 2, kInk);

    if (!bars.empty()) {
        const double slot = static_cast<double>(plotRight - plotLeft) / static_cast<double>(bars.size());
        const int barWidth = std::max(2, static_cast<int>(slot * 0.7));
        // Labels turn vertical when the slots are too narrow for them.
        size_t longest = 0;
        for (const Bar& b : bars) longest = std::max(longest, b.label.size());
        // The longest label decides for all of them. Ten bars have slots of 79 pixels, so 12
        // characters (72) still fit within the limit of 75 and 13 (78) turn every label.
        const bool verticalLabels = Canvas::TextWidth(std::string(longest, 'x'), 1) > static_cast<int>(slot) - 4;
        for (size_t i = 0; i < bars.size(); ++i) {
            const int center = plotLeft + static_cast<int>(slot * (static_cast<double>(i) + 0.5));
            const int y = yOf(bars[i].value);
            canvas.Fill(center - barWidth / 2, y, center + barWidth / 2, plotBottom - 1, kBarColor);
            const std::string value = Number(bars[i].value, valueDecimals);
            // A number wider than its slot is left out, as it would run into its neighbours.
            if (Canvas::TextWidth(value, 1) <= static_cast<int>(slot))
                canvas.Text(center - Canvas::TextWidth(value, 1) / 2, y - 11, value, 1, kInk);
            const std::string& label = bars[i].label;
            // Starting a full text length below the axis makes turned labels of different lengths
            // all end just under it.
            if (verticalLabels)
                canvas.Text(center - 3, plotBottom + 6 + Canvas::TextWidth(label, 1), label, 1, kInk, true);
            else canvas.Text(center - Canvas::TextWidth(label, 1) / 2, plotBottom + 8, label, 1, kInk);
        }
    }
    // pixels() returns a reference, so without the move the whole buffer would be copied.
    return std::move(canvas.pixels());
}

bool BarChart::WritePng(const std::string& path, std::string* error) const {
    int w = 0, h = 0;
    std::vector<unsigned char> pixels = Render(w, h);
    return engine::PngWriter::Write(path, w, h, pixels, error);
}

}  // namespace app
