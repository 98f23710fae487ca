// vellora_looks: plays the salon headless for each of the four characters and writes one sheet per
// character with the looks a child reaches first (at start, wet, combed, cut short, regrown,
// curled, straightened, blow-dried, coloured and dressed), every panel a screenshot of the game
// itself, and last the start look on a phone-shaped screen (1080 x 2400), stretched the way a
// phone's surface shows the 768 x 1024 design. A reviewer judges the hair and clothes side by side without
// playing.
//
//   vellora_looks --out DIR [--assets DIR] [--panels]
//
// Writes DIR/looks-character1.png .. looks-character4.png (panels left to right in the order
// above) and DIR/looks-all.png with the four sheets stacked; --panels also keeps every panel at full
// size (DIR/character1-start.png, ..., DIR/character1-phone.png at 1080 x 2400).
#include "navigation/GameEntry.h"
#include "playarea/Playarea.h"
#include "shell/Navigation.h"

#include "headless/headless.h"

#include "engine/png_writer.h"
#include "engine/scene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using engine::Image;
using engine::Vec2;
using vellora::playarea::Playarea;

// One play area, driven only by touches the way a child would drive it.
class Salon {
public:
    Salon(int character, const std::string& assets) : s_(vellora::navigation::gameEntry(), options(assets)) {
        vellora::shell::goTo(vellora::shell::playareaScene(character));
        s_.frames(2);
        pa_ = dynamic_cast<Playarea*>(s_.screen());
    }
    bool ok() const { return pa_ != nullptr; }
    const Playarea& playarea() const { return *pa_; }

    void tapNode(const std::string& name) {
        if (engine::Node* n = s_.find(name)) {
            const Vec2 p = n->getPosition();
            s_.tap(p.x, p.y);
            s_.frames(2);
        }
    }
    void showPage(int page) {
        for (int guard = 0; guard < 10 && pa_->st.tray.trayPage < page; ++guard) tapNode("nextPageMenu");
        for (int guard = 0; guard < 10 && pa_->st.tray.trayPage > page; ++guard) tapNode("prevPageMenu");
    }
    void pick(const std::string& tool, int page) {
        showPage(page);
        tapNode(tool + "Menu");
    }
    // Picks a tool on whichever tray page shows it.
    void pickAnywhere(const std::string& tool) {
        for (int page = 1; page <= pa_->profile().lastPage(); ++page) {
            showPage(page);
            if (engine::Node* n = s_.find(tool + "Menu")) {
                const Vec2 p = n->getPosition();
                if (p.x > 0 && p.x < 768 && p.y > 0 && p.y < 1024) {
                    tapNode(tool + "Menu");
                    return;
                }
            }
        }
        std::fprintf(stderr, "vellora_looks: no tray page shows %s\n", tool.c_str());
    }
    void wash() {
        // Grab the handset where it hangs and wash the head from side to side.
        showPage(2);
        stroke({{672, 960}, {600, 980}, {200, 980}, {600, 940}, {200, 940}, {400, 960}}, 12);
        wait(0.4);
    }
    // One touch that starts at the first point and passes through the rest, a few frames apart.
    void stroke(const std::vector<Vec2>& points, int stepsBetween = 6) {
        s_.down(points.front().x, points.front().y);
        s_.frames(1);
        for (std::size_t k = 1; k < points.size(); ++k) {
            const Vec2 a = points[k - 1], b = points[k];
            for (int j = 1; j <= stepsBetween; ++j) {
                const float t = static_cast<float>(j) / stepsBetween;
                s_.move(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
                s_.frames(1);
            }
        }
        s_.up(points.back().x, points.back().y);
        s_.frames(1);
    }
    // A zigzag over the whole head of hair, top to bottom.
    void sweepHair(float top, float bottom, float left = 150, float right = 620, float step = 36) {
        std::vector<Vec2> pts;
        bool toRight = true;
        for (float y = top; y >= bottom; y -= step) {
            pts.push_back({toRight ? left : right, y});
            pts.push_back({toRight ? right : left, y});
            toRight = !toRight;
        }
        stroke(pts, 10);
    }
    // Combs the scalp's locks down and away from a parting in the middle. The comb catches the
    // first few locks under it a touch (in the strands' order), and a hanging lock lies over every
    // point below its root until it is combed aside, so the locks are combed from the temples in
    // towards the parting, each with a short stroke that starts just on the parting's side of its
    // root, where the locks already combed aside no longer reach.
    void combParted(float parting = 388) {
        const auto& strands = pa_->st.hair.longStrands;
        std::vector<std::size_t> order;
        for (std::size_t i = 0; i < strands.size(); ++i)
            // only the scalp: its locks hang from roots above the eyes
            if (strands[i]->isVisible() && strands[i]->getPositionY() >= 480) order.push_back(i);
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return std::abs(strands[a]->getPositionX() - parting) >
                   std::abs(strands[b]->getPositionX() - parting);
        });
        for (int pass = 0; pass < 2; ++pass)
            for (std::size_t i : order) {
                const Vec2 root = strands[i]->getPosition();
                const float out = root.x < parting ? -1.0f : 1.0f;
                const Vec2 from{root.x - out * 14, root.y - 12};
                stroke({from, {from.x + out * 50, from.y - 50}, {from.x + out * 80, from.y - 90}}, 3);
            }
    }
    void wait(double seconds) { s_.wait(seconds); }
    Image shot() const { return s_.screenshot(); }
    engine::headless::Session& session() { return s_; }

private:
    static engine::headless::SessionOptions options(const std::string& assets) {
        engine::headless::SessionOptions o;
        o.assetDir = assets;
        return o;
    }
    engine::headless::Session s_;
    Playarea* pa_ = nullptr;
};

struct Look {
    const char* name;
    std::function<void(Salon&)> play;
};

bool boy(const Salon& s) {
    return s.playarea().profile().number <= 2;
}
int dressUpPage(const Salon& s) {
    return s.playarea().profile().firstDressUpPage;
}

const std::vector<Look>& looks() {
    static const std::vector<Look> all = {
        {"start", [](Salon&) {}},
        {"wet", [](Salon& s) { s.wash(); }},
        {"combed",
         [](Salon& s) {
             s.wash();
             s.pickAnywhere("comb");
             s.combParted();
         }},
        {"cut short",
         [](Salon& s) {
             s.pick("scissors", 3);
             s.sweepHair(900, 760, 150, 620, 20);
             if (boy(s)) s.sweepHair(360, 260, 150, 620, 20);
             // a last snip at the sides, so the panel also shows cut locks falling
             s.sweepHair(700, 660, 150, 620, 40);
             s.wait(0.3);
         }},
        {"regrown",
         [](Salon& s) {
             s.pick("scissors", 3);
             s.sweepHair(900, 760, 150, 620, 20);
             if (boy(s)) s.sweepHair(360, 260, 150, 620, 20);
             s.pickAnywhere("hairOil");
             for (int k = 0; k < 3; ++k) s.sweepHair(900, 560, 150, 620, 24);
             if (boy(s)) s.sweepHair(420, 240, 150, 620, 24);
             s.wait(1.0);
         }},
        {"curled",
         [](Salon& s) {
             s.pick("curler", 3);
             s.sweepHair(1000, 480);
             if (boy(s)) s.sweepHair(480, 40);
         }},
        {"straightened",
         [](Salon& s) {
             // Curl the hair, then iron the curls out again.
             s.pick("curler", 3);
             s.sweepHair(1000, 480);
             s.pickAnywhere("straightener");
             s.sweepHair(1000, 480);
             if (boy(s)) s.sweepHair(480, 40);
         }},
        {"blow-dried",
         [](Salon& s) {
             s.pick("dryer", 3);
             s.sweepHair(1000, 480);
         }},
        {"coloured",
         [](Salon& s) {
             s.showPage(dressUpPage(s) - 1);
             s.tapNode("colourBottleMenu");
             s.wait(0.3); // the swatches take touches once the double-tap time is over
             s.tapNode("colourSwatchMenus[7]");
             s.sweepHair(1000, 480);
             if (boy(s)) s.sweepHair(480, 40);
         }},
        {"dressed",
         [](Salon& s) {
             const int page = dressUpPage(s);
             s.showPage(page);
             for (const char* slot : {"capMenu", "shirtMenu", "shirtMenu", "scarfMenu"}) s.tapNode(slot);
             s.showPage(page + 1);
             for (const char* slot : {"glassesMenu", "hairbandMenu", "earringsMenu"}) s.tapNode(slot);
             s.wait(1.0);
         }},
    };
    return all;
}

// A third of the screen on each side: box-filtered, so thin strands keep their weight.
Image shrink(const Image& in, int f) {
    Image out;
    out.width = in.width / f;
    out.height = in.height / f;
    out.pixels.assign(static_cast<std::size_t>(out.width) * out.height * 4, 0);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                for (int dy = 0; dy < f; ++dy)
                    for (int dx = 0; dx < f; ++dx) sum += in.row(y * f + dy)[(x * f + dx) * 4 + c];
                out.row(y)[x * 4 + c] = static_cast<std::uint8_t>(sum / (f * f));
            }
    return out;
}

void blit(Image& dst, const Image& src, int x0, int y0) {
    for (int y = 0; y < src.height; ++y)
        std::copy(src.row(y), src.row(y) + src.width * 4, dst.row(y0 + y) + x0 * 4);
}

// The picture a phone's surface of w x h shows: the design stretched over the whole surface, each
// axis on its own (bilinear).
Image stretch(const Image& in, int w, int h) {
    Image out;
    out.width = w;
    out.height = h;
    out.pixels.assign(static_cast<std::size_t>(w) * h * 4, 0);
    for (int y = 0; y < h; ++y) {
        const float fy = std::clamp((y + 0.5f) * in.height / h - 0.5f, 0.0f, in.height - 1.0f);
        const int y0 = static_cast<int>(fy), y1 = std::min(y0 + 1, in.height - 1);
        const float wy = fy - y0;
        for (int x = 0; x < w; ++x) {
            const float fx = std::clamp((x + 0.5f) * in.width / w - 0.5f, 0.0f, in.width - 1.0f);
            const int x0 = static_cast<int>(fx), x1 = std::min(x0 + 1, in.width - 1);
            const float wx = fx - x0;
            for (int c = 0; c < 4; ++c) {
                const float top = in.row(y0)[x0 * 4 + c] * (1 - wx) + in.row(y0)[x1 * 4 + c] * wx;
                const float bottom = in.row(y1)[x0 * 4 + c] * (1 - wx) + in.row(y1)[x1 * 4 + c] * wx;
                out.row(y)[x * 4 + c] = static_cast<std::uint8_t>(std::lround(top * (1 - wy) + bottom * wy));
            }
        }
    }
    return out;
}

Image blank(int w, int h) {
    Image im;
    im.width = w;
    im.height = h;
    im.pixels.assign(static_cast<std::size_t>(w) * h * 4, 255);
    return im;
}

} // namespace

int main(int argc, char** argv) {
    std::string out, assets = VELLORA_ASSET_DIR;
    bool panels = false;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (flag == "--panels")
            panels = true;
        else if (flag == "--out" && i + 1 < argc)
            out = argv[++i];
        else if (flag == "--assets" && i + 1 < argc)
            assets = argv[++i];
    }
    if (out.empty()) {
        std::fprintf(stderr, "usage: vellora_looks --out DIR [--assets DIR] [--panels]\n");
        return 2;
    }
    std::filesystem::create_directories(out);
    constexpr int kShrink = 3, kGap = 6;
    const int pw = 768 / kShrink, ph = 1024 / kShrink;
    const int n = static_cast<int>(looks().size());
    // The phone panel: as tall as the others, as wide as a 1080 x 2400 screen of that height.
    constexpr int kPhoneW = 1080, kPhoneH = 2400;
    const int phoneW = ph * kPhoneW / kPhoneH;
    const int sheetW = n * pw + phoneW + (n + 2) * kGap, sheetH = ph + 2 * kGap;
    Image all = blank(sheetW, 4 * sheetH);
    for (int c = 1; c <= 4; ++c) {
        Image sheet = blank(sheetW, sheetH);
        for (int k = 0; k < n; ++k) {
            Salon salon(c, assets);
            if (!salon.ok()) {
                std::fprintf(stderr, "vellora_looks: the play area of character %d did not open\n", c);
                return 1;
            }
            const Look& look = looks()[static_cast<std::size_t>(k)];
            look.play(salon);
            const Image shot = salon.shot();
            blit(sheet, shrink(shot, kShrink), kGap + k * (pw + kGap), kGap);
            if (k == 0) {
                const Image phone = stretch(shot, kPhoneW, kPhoneH);
                blit(sheet, stretch(phone, phoneW, ph), kGap + n * (pw + kGap), kGap);
                if (panels &&
                    !engine::savePng(out + "/character" + std::to_string(c) + "-phone.png", phone, false))
                    return 1;
            }
            if (panels) {
                std::string name = look.name;
                std::replace(name.begin(), name.end(), ' ', '-');
                engine::savePng(out + "/character" + std::to_string(c) + "-" + name + ".png", shot, false);
            }
        }
        blit(all, sheet, 0, (c - 1) * sheetH);
        const std::string path = out + "/looks-character" + std::to_string(c) + ".png";
        if (!engine::savePng(path, sheet, false)) return 1;
        std::printf("%s\n", path.c_str());
    }
    const std::string path = out + "/looks-all.png";
    if (!engine::savePng(path, all, false)) return 1;
    std::printf("%s (panels: ", path.c_str());
    for (int k = 0; k < n; ++k) std::printf("%s%s", k ? ", " : "", looks()[static_cast<std::size_t>(k)].name);
    std::printf(", start on a %d x %d phone)\n", kPhoneW, kPhoneH);
    return 0;
}
