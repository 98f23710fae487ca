// The gallery's art: its buttons (open, share, delete with its hold bar), the big picture frame,
// the thumbnails' frames, the shelf the strip rests on, the wall behind and the title ribbon, in
// the salon's soft outlined cartoon style.
#include "assets.h"
#include "paint.h"

#include <cmath>

namespace artgen {

namespace {

using namespace palette;

constexpr int kButton = 110;
// The big frame holds the 768 x 1024 picture at half size, a little overlap all round.
constexpr int kFrameW = 444, kFrameH = 572, kFrameBorder = 34;
// Thumbnails are 128 x 170; their frame leaves a 10-pixel border each side.
constexpr int kThumbFrameW = 148, kThumbFrameH = 190;

// (x, y) is the centre and y runs down. Positions scale with s, but corner radii and outline
// widths are fixed pixels, so a much larger or smaller icon needs those adjusted. The moulding is
// 0.42 - 0.31 = 0.11 of s wide on each side, about 6 pixels at s = 55.
void framedPictureIcon(cairo_t* cr, double x, double y, double s) {
    roundedRect(cr, x - s * 0.42, y - s * 0.34, s * 0.84, s * 0.68, 6);
    fillFlat(cr, wood.lighter(0.25), 3, ink);
    roundedRect(cr, x - s * 0.31, y - s * 0.23, s * 0.62, s * 0.46, 3);
    fillFlat(cr, sky.lighter(0.45), 2, ink);
    // The hills span the window's full width but stop at 0.2 s, just above its lower edge at 0.23
    // s, so they stay inside the frame.
    cairo_move_to(cr, x - s * 0.31, y + s * 0.2);
    cairo_line_to(cr, x - s * 0.08, y - s * 0.04);
    cairo_line_to(cr, x + s * 0.06, y + s * 0.1);
    cairo_line_to(cr, x + s * 0.16, y + s * 0.02);
    cairo_line_to(cr, x + s * 0.31, y + s * 0.2);
    cairo_close_path(cr);
    fillFlat(cr, lime, 2, ink);
    heartPath(cr, x + s * 0.16, y - s * 0.12, s * 0.13);
    fillFlat(cr, pink, 1.5, ink);
}

void shareIcon(cairo_t* cr, double x, double y, double s) {
    const double px[3] = {x - s * 0.3, x + s * 0.26, x + s * 0.26};
    const double py[3] = {y, y - s * 0.28, y + s * 0.28};
    // Point 0 is the hub on the left. Each move_to starts a new subpath, so both arms sit in one
    // path and are stroked together.
    for (int k = 1; k < 3; ++k) {
        cairo_move_to(cr, px[0], py[0]);
        cairo_line_to(cr, px[k], py[k]);
    }
    setColour(cr, ink);
    cairo_set_line_width(cr, s * 0.16);
    // Keeping the path lets the narrower white stroke run over the same arms: at s = 55 the ink is
    // 8.8 wide and the white 4.95, which leaves an ink edge of about 1.9 on each side.
    cairo_stroke_preserve(cr);
    setColour(cr, white);
    cairo_set_line_width(cr, s * 0.09);
    cairo_stroke(cr);
    // The circles come last so that they cover the ends of the arms.
    for (int k = 0; k < 3; ++k) {
        ellipsePath(cr, px[k], py[k], s * 0.14, s * 0.14);
        fillFlat(cr, white, 3, ink);
    }
}

void binIcon(cairo_t* cr, double x, double y, double s) {
    // The lid with its handle, then the bin with its ribs.
    roundedRect(cr, x - s * 0.1, y - s * 0.44, s * 0.2, s * 0.1, 3);
    fillFlat(cr, white, 2.5, ink);
    roundedRect(cr, x - s * 0.36, y - s * 0.36, s * 0.72, s * 0.12, 4);
    fillFlat(cr, white, 3, ink);
    cairo_move_to(cr, x - s * 0.29, y - s * 0.2);
    cairo_line_to(cr, x + s * 0.29, y - s * 0.2);
    cairo_line_to(cr, x + s * 0.22, y + s * 0.42);
    cairo_line_to(cr, x - s * 0.22, y + s * 0.42);
    cairo_close_path(cr);
    fillFlat(cr, white, 3, ink);
    // The outer ribs move in from 0.12 s to 0.1 s on the way down, following the bin's taper; the
    // middle one (k = 0) stays vertical.
    for (int k = -1; k <= 1; ++k) {
        cairo_move_to(cr, x + k * s * 0.12, y - s * 0.1);
        cairo_line_to(cr, x + k * s * 0.1, y + s * 0.32);
    }
    setColour(cr, ink.withAlpha(0.7));
    cairo_set_line_width(cr, s * 0.05);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void disc(AssetList& out, const char* name, Colour face, void (*icon)(cairo_t*, double, double, double)) {
    // The colour and the icon function are captured by value, so the drawing routine does not
    // depend on this call's parameters still existing when it runs.
    addPicture(out, name, Group::Decoration, kButton, kButton, [face, icon](cairo_t* cr) {
        buttonDisc(cr, kButton / 2.0, kButton / 2.0, kButton * 0.45, face);
        icon(cr, kButton / 2.0, kButton / 2.0, kButton * 0.5);
    });
}

// A rounded frame with a clear window of (w - 2 border) x (h - 2 border).
void frame(cairo_t* cr, double w, double h, double border, Colour face, double radius) {
    // With the even-odd rule the area inside both rectangles counts as outside, which leaves the
    // window transparent. Both outlines must therefore be in the same path when it is filled.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    roundedRect(cr, 3, 3, w - 6, h - 6, radius);
    roundedRect(cr, border, border, w - 2 * border, h - 2 * border, radius * 0.35);
    fillShaded(cr, face, 0, h, 4);
    // The fill rule stays set in the context, so it is put back for the shapes a caller adds
    // afterwards, such as the stars and heart of the big frame.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // An inner line along the window, as a moulding.
    roundedRect(cr, border - 5, border - 5, w - 2 * border + 10, h - 2 * border + 10, radius * 0.4);
    setColour(cr, face.darker(0.25).withAlpha(0.6));
    // The line is centred 5 pixels outside the window, so its 2.5-pixel width covers 3.75 to 6.25
    // pixels from the edge and does not reach into the opening.
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    gloss(cr, w * 0.5, border * 0.45, w * 0.38, border * 0.2, 0.45);
}

} // namespace

// Each picture's size is given in pixels and its routine draws in the same units, y down. Where a
// routine uses literal coordinates, they must be changed together with the size.
void addGalleryArt(AssetList& out) {
    disc(out, "Gallery_Button.png", violet, framedPictureIcon);
    disc(out, "Gallery_Share.png", sky, shareIcon);
    disc(out, "Gallery_Delete.png", Colour::rgb(240, 90, 96), binIcon);

    addPicture(out, "Gallery_Hold_Track.png", Group::Decoration, 140, 30, [](cairo_t* cr) {
        roundedRect(cr, 2, 2, 136, 26, 13);
        fillFlat(cr, cream.withAlpha(0.9), 3, ink);
    });
    // The fill is 12 pixels smaller than the track both ways, so centred on it, it sits 6 pixels
    // in from each side. Its red is the delete button's, written out again here, so change both to
    // keep them matched.
    addPicture(out, "Gallery_Hold_Fill.png", Group::Decoration, 128, 18, [](cairo_t* cr) {
        roundedRect(cr, 0, 0, 128, 18, 9);
        fillShaded(cr, Colour::rgb(240, 90, 96), 0, 18, 0);
        gloss(cr, 64, 5, 56, 3, 0.5);
    });

    addPicture(out, "Gallery_Frame.png", Group::Decoration, kFrameW, kFrameH, [](cairo_t* cr) {
        // The window is 444 - 2 * 34 = 376 by 572 - 2 * 34 = 504, so a 384 x 512 picture is
        // covered by 4 pixels on every side.
        frame(cr, kFrameW, kFrameH, kFrameBorder, Colour::rgb(255, 176, 120), 30);
        // A star at each corner and a heart on top, stuck on like the stickers.
        const double corners[4][2] = {
            {22, 22}, {kFrameW - 22.0, 22}, {22, kFrameH - 22.0}, {kFrameW - 22.0, kFrameH - 22.0}};
        const Colour colours[4] = {sun, mint, pink, sky};
        for (int k = 0; k < 4; ++k) {
            // Centred 22 pixels from the edges with an outer radius of 20, a star keeps 2 pixels
            // for its outline before the picture ends.
            starPath(cr, corners[k][0], corners[k][1], 20, 9, 5);
            fillFlat(cr, colours[k], 2.5, ink);
        }
        heartPath(cr, kFrameW / 2.0, 18, 26);
        fillShaded(cr, rose, 0, 36, 2.5);
    });
    // The border passed is 12, not 10: the window is 124 x 166, so the frame overlaps a 128 x 170
    // thumbnail by 2 pixels all round and no gap shows.
    addPicture(out, "Gallery_Thumb_Frame.png", Group::Decoration, kThumbFrameW, kThumbFrameH,
               [](cairo_t* cr) { frame(cr, kThumbFrameW, kThumbFrameH, 12, cream, 12); });
    addPicture(out, "Gallery_Empty.png", Group::Decoration, 384, 512, [](cairo_t* cr) {
        // A blank sheet waiting for a picture: a brush with a rainbow stroke and sparkles.
        cairo_rectangle(cr, 0, 0, 384, 512);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 512);
        cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.98, 0.93);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.98, 0.92, 0.96);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        // The context holds its own reference to the pattern, so this releases only ours; without
        // it the pattern would leak.
        cairo_pattern_destroy(g);
        const Colour bands[] = {rose, orange, sun, lime, sky, violet};
        for (int k = 0; k < 6; ++k) {
            cairo_new_path(cr);
            // The radii shrink by 14, the same as the line width, so the bands touch without gaps,
            // from 150 down to 80. Angles grow clockwise on screen here, so 1.1 to 1.9 pi passes
            // over the top.
            cairo_arc(cr, 192, 330, 150 - k * 14, kPi * 1.1, kPi * 1.9);
            setColour(cr, bands[k]);
            cairo_set_line_width(cr, 14);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        }
        // the brush, leaning in from the lower right
        cairo_save(cr);
        // The brush is drawn upright around the point where handle and metal meet, then turned
        // about 40 degrees counter-clockwise. Its tip at (0, -86) lands near (195, 294), and the
        // handle's end at (0, 150) near (347, 475).
        cairo_translate(cr, 250, 360);
        cairo_rotate(cr, -0.7);
        roundedRect(cr, -14, 0, 28, 150, 12);
        fillShaded(cr, wood, 0, 150, 3);
        roundedRect(cr, -17, -22, 34, 26, 4);
        fillShaded(cr, chrome, -22, 4, 3);
        cairo_move_to(cr, -16, -22);
        // Both curves have their last control point straight below the tip, so the bristles meet
        // in a sharp point.
        cairo_curve_to(cr, -18, -60, 0, -80, 0, -86);
        cairo_curve_to(cr, 0, -80, 18, -60, 16, -22);
        cairo_close_path(cr);
        fillShaded(cr, violet, -86, -22, 3);
        cairo_restore(cr);
        const double sparkles[5][3] = {
            {70, 120, 18}, {310, 110, 14}, {90, 420, 12}, {330, 450, 16}, {190, 90, 10}};
        for (const auto& s : sparkles) {
            starPath(cr, s[0], s[1], s[2], s[2] * 0.4, 4);
            fillFlat(cr, sun, 2, ink);
        }
    });

    addPicture(out, "Gallery_Bg.png", Group::Decoration, 768, 1024, [](cairo_t* cr) {
        cairo_rectangle(cr, 0, 0, 768, 1024);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 1024);
        cairo_pattern_add_color_stop_rgb(g, 0, 0.80, 0.74, 0.98);
        cairo_pattern_add_color_stop_rgb(g, 0.7, 0.99, 0.80, 0.90);
        cairo_pattern_add_color_stop_rgb(g, 1, 1.0, 0.88, 0.80);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        // soft vertical stripes of wallpaper
        for (int x = 0; x < 768; x += 64) {
            // The stripes are gathered into one path and filled once after the loop: 768 / 64 = 12
            // of them, the last from x = 704 to 732.
            cairo_rectangle(cr, x, 0, 28, 1024);
        }
        setColour(cr, white.withAlpha(0.16));
        cairo_fill(cr);
        // a scatter of small hearts and stars
        Rng rng(3207);
        for (int k = 0; k < 34; ++k) {
            // Separate declarators are evaluated in order, so x, y and s always take their numbers
            // in the same sequence. Stars draw one more number for their angle, so changing any
            // draw moves all the shapes after it.
            const double x = rng.range(20, 748), y = rng.range(20, 760), s = rng.range(10, 20);
            if (k % 2)
                heartPath(cr, x, y, s);
            else
                starPath(cr, x, y, s, s * 0.45, 5, rng.range(-90, -60));
            setColour(cr, white.withAlpha(0.35));
            cairo_fill(cr);
        }
        // the picture rail the frame hangs from
        cairo_rectangle(cr, 0, 214, 768, 14);
        setColour(cr, wood.lighter(0.35));
        cairo_fill(cr);
    });
    addPicture(out, "Gallery_Shelf.png", Group::Decoration, 768, 230, [](cairo_t* cr) {
        const double w = 768, h = 230;
        cairo_rectangle(cr, 0, 26, w, h - 26);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 26, 0, h);
        cairo_pattern_add_color_stop_rgb(g, 0, 0.98, 0.84, 0.68);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.86, 0.60, 0.42);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        // Six grain lines start at x = 40, 180 and so on up to 740, and share one stroke after the
        // loop.
        for (double x = 40; x < w; x += 140) {
            cairo_move_to(cr, x, h * 0.3);
            cairo_curve_to(cr, x + 30, h * 0.5, x - 20, h * 0.7, x + 10, h * 0.95);
        }
        setColour(cr, Colour::rgb(200, 130, 90, 0.3));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        // The lip is 10 pixels too wide at each end, so its side edges fall outside the picture
        // and it seems to run on. It is drawn last and covers the board's top edge at y = 26.
        roundedRect(cr, -10, 0, w + 20, 34, 14);
        fillShaded(cr, Colour::rgb(255, 170, 190), 0, 34, 4);
        gloss(cr, w / 2, 10, w * 0.45, 5, 0.55);
    });
    addPicture(out, "Gallery_Title.png", Group::Decoration, 440, 110, [](cairo_t* cr) {
        // A ribbon with folded ends and the screen's name.
        for (int side = 0; side < 2; ++side) {
            // x is the left edge of a 70-pixel tail, 0 or 370. The side tests mirror the shape, so
            // the notch lies at x = 30 on the left and 410 on the right.
            const double x = side ? 440 - 70 : 0;
            cairo_move_to(cr, side ? x + 70 : x, 30);
            cairo_line_to(cr, side ? x + 40 : x + 30, 58);
            cairo_line_to(cr, side ? x + 70 : x, 92);
            cairo_line_to(cr, side ? x : x + 70, 92);
            cairo_line_to(cr, side ? x : x + 70, 30);
            cairo_close_path(cr);
            fillShaded(cr, rose.darker(0.1), 30, 92, 3);
        }
        // The band spans x = 40 to 400 and hides the inner 30 pixels of each tail. The tails reach
        // y = 92, 10 below the band, so they look folded behind it.
        roundedRect(cr, 40, 12, 360, 70, 18);
        fillShaded(cr, pink, 12, 82, 4);
        gloss(cr, 220, 26, 160, 8, 0.5);
        // The words are part of the picture, so a longer title must still fit the 360-pixel band.
        cartoonText(cr, "My Pictures", 220, 62, 38, white, ink, 6);
    });
}

} // namespace artgen
