/*
 * Turns the picture manifest into PNG sheets for judging by eye. writeSheets first builds a
 * complete job list: paged contact sheets per picture group, two special hair sheets, and mock
 * screens. A pool of threads then takes jobs from that list by index, and each job draws on its
 * own surface and writes its own file. Mock builders only fill a list of placed pictures;
 * renderScene sorts it, renders the pictures and paints them. render() and manifest() are reached
 * from several threads at once, so they have to tolerate that.
 */
#include "sheets.h"

#include "assets.h"
#include "paint.h"

#include "characters/FaceLayout.h"
#include "characters/HairRoots.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace artgen {

namespace {

// Linear search by exact file name, null when nothing matches. The result points at the manifest's
// own entry, so it is good only as long as that container lives.
const Asset* find(const std::string& name) {
    for (const Asset& a : manifest())
        if (a.name == name) return &a;
    return nullptr;
}

// A file that could not be opened leaves the stream in a failed state; the write then does nothing
// and the result is false, which writeSheets reports.
bool save(cairo_surface_t* s, const std::filesystem::path& path) {
    const std::string bytes = encodeReviewPng(s);
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(f);
}

// The backdrop lets transparent parts of a picture show. Tiles are 12 px and the last column and
// row are cut to fit: a 90 px cell gets seven full tiles and one of 6 px.
void checker(cairo_t* cr, double x, double y, double w, double h) {
    for (double yy = y; yy < y + h; yy += 12)
        for (double xx = x; xx < x + w; xx += 12) {
            // Tile indices count from the cell's own corner, so each cell starts with a light tile
            // wherever it sits. Column 3, row 2 sums to 5, which is odd and therefore dark.
            const bool dark = (static_cast<int>((xx - x) / 12) + static_cast<int>((yy - y) / 12)) % 2;
            cairo_rectangle(cr, xx, yy, std::min(12.0, x + w - xx), std::min(12.0, y + h - yy));
            cairo_set_source_rgb(cr, dark ? 0.86 : 0.94, dark ? 0.86 : 0.94, dark ? 0.9 : 0.97);
            cairo_fill(cr);
        }
}

bool contactSheet(const std::vector<const Asset*>& items, const std::string& title,
                  const std::filesystem::path& path, int cell) {
    // Fits as many columns as go into about 1600 px: a 180 px cell gives 1600 / 190 = 8. The lower
    // bound of 1 keeps the divisions by cols valid for an empty list, which yields a sheet with
    // just the title.
    const int cols = std::max(1, std::min<int>(static_cast<int>(items.size()), 1600 / (cell + 10)));
    // Rounds up so a partly filled last row still gets space: 60 items in 8 columns give 67 / 8 =
    // 8 rows.
    const int rows = (static_cast<int>(items.size()) + cols - 1) / cols;
    const int W = cols * (cell + 10) + 10, H = rows * (cell + 30) + 50;
    Surface s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, H));
    cairo_t* cr = cairo_create(s.get());
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 20);
    cairo_set_source_rgb(cr, 0.2, 0.1, 0.2);
    cairo_move_to(cr, 10, 30);
    cairo_show_text(cr, title.c_str());
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 10);
    for (std::size_t k = 0; k < items.size(); ++k) {
        const Asset& a = *items[k];
        // Both k % cols and k / cols must stay integer arithmetic. With 8 columns and 180 px
        // cells, k = 9 is column 1, row 1, so x = 200 and y = 255. The 30 px between rows holds
        // the caption.
        const double x = 10 + (k % cols) * (cell + 10), y = 45 + (k / cols) * (cell + 30);
        checker(cr, x, y, cell, cell);
        Surface img = render(a);
        // Shrinks to fit but never enlarges, so small pictures appear at their true size. A
        // 768x1024 picture in a 240 px cell is scaled by 0.234 to 180x240 and centred with 30 px
        // on either side.
        const double sc =
            std::min({1.0, static_cast<double>(cell) / a.width, static_cast<double>(cell) / a.height});
        cairo_save(cr);
        cairo_translate(cr, x + (cell - a.width * sc) / 2, y + (cell - a.height * sc) / 2);
        cairo_scale(cr, sc, sc);
        cairo_set_source_surface(cr, img.get(), 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_set_source_rgb(cr, 0.3, 0.3, 0.35);
        std::string label = a.name + " " + std::to_string(a.width) + "x" + std::to_string(a.height);
        // Allows roughly 5.5 px per character at this font size. A 90 px cell has room for 16, so
        // the 19 characters of hair_stright0_1.png already cost it the size suffix.
        if (label.size() > static_cast<std::size_t>(cell / 5.5)) label = a.name;
        cairo_move_to(cr, x, y + cell + 13);
        cairo_show_text(cr, label.c_str());
    }
    cairo_destroy(cr);
    return save(s.get(), path);
}

// Scenes fill this by position in braces, so reordering or inserting a field silently changes the
// meaning of the existing entries.
struct Placed {
    int z;
    std::string name;
    double x, y;               // design position, y up
    // Fractions of the picture's size, with ay counted from the bottom edge: 0.5, 0 is the middle
    // of the bottom. Rotation and scaling both happen about this point.
    double ax = 0.5, ay = 0.5; // anchor
    double rotation = 0;       // degrees clockwise
    double sx = 1, sy = 1;
};

// Draws pictures of the manifest as the game places them (design space, y up, z-order stable).
bool renderScene(std::vector<Placed> scene, const std::filesystem::path& path) {
    // Entries with equal z keep the order they were pushed in, so for them push order is paint
    // order. A plain sort could shuffle the many pictures at z 0.
    std::stable_sort(scene.begin(), scene.end(), [](const Placed& a, const Placed& b) { return a.z < b.z; });
    Surface s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 768, 1024));
    cairo_t* cr = cairo_create(s.get());
    // Each picture is rendered once per scene however often it is placed, which matters for hair
    // strands. The cache is local, so threads share no surfaces through it.
    std::map<std::string, Surface> cache;
    for (const Placed& p : scene) {
        const Asset* a = find(p.name);
        if (!a) {
            // An unknown name is only reported and left out; the scene is still written and this
            // does not make the result false.
            std::fprintf(stderr, "artgen: mock uses unknown picture %s\n", p.name.c_str());
            continue;
        }
        auto it = cache.find(p.name);
        if (it == cache.end()) it = cache.emplace(p.name, render(*a)).first;
        cairo_save(cr);
        // Cairo applies these to the picture last to first: the anchor moves to the origin, then
        // scaling, rotation and the move into place. Design y is flipped here, so 821 lands at
        // 1024 - 821 = 203. Since y now runs down, positive angles turn clockwise.
        cairo_translate(cr, p.x, 1024 - p.y);
        cairo_rotate(cr, p.rotation * kPi / 180.0);
        cairo_scale(cr, p.sx, p.sy);
        // The top edge lies (1 - ay) of the height above the anchor: a 100 px high picture with ay
        // 0.4 starts 60 px above it.
        cairo_translate(cr, -p.ax * a->width, -(1 - p.ay) * a->height);
        cairo_set_source_surface(cr, it->second.get(), 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    return save(s.get(), path);
}

// The front screens as they are built: home, character selection (with character c) and photo
// decoration over a play-area photo.
bool frontMock(int which, const std::filesystem::path& path) {
    // Shared backdrop for home and character selection; the last branch replaces the whole list
    // instead of adding to it.
    std::vector<Placed> scene = {{0, "ms_movebg.png", 384, 512}, {0, "ms_Bg.png", 384, 512}};
    if (which == 0) {
        scene.push_back({0, "ms_play.png", 383, 521, 0.5, 0.5, 0, 1, 0.8});
        scene.push_back({0, "ms_Title.png", 318, 821});
        scene.push_back({0, "ms_more.png", 136, 138});
        scene.push_back({0, "ms_star.png", 409, 700});
        scene.push_back({0, "ms_star.png", 412, 420});
        scene.push_back({500, "setting_share.png", 80 + 2 * 125, 520, 0.5, 0.5, 0, 1, 0.8});
        scene.push_back({500, "setting_soundon.png", 80 + 125, 520, 0.5, 0.5, 0, 1, 0.8});
        scene.push_back({500, "setting_setting.png", 80, 520, 0.5, 0.5, 0, 1, 0.8});
    } else if (which <= 4) {
        // Indexed by which - 1, so this branch needs which in 1..4; the caller passes 0 to 5.
        const double pos[4][2] = {{394, 410}, {390, 415}, {385, 378}, {384, 412}};
        scene.push_back({0, "level_choosecharacter.png", 475, 943});
        scene.push_back({0, "level_chair.png", 394, 302});
        scene.push_back(
            {0, "level_character" + std::to_string(which) + ".png", pos[which - 1][0], pos[which - 1][1]});
        // The arrows stop at the ends: character 4 has no next and character 1 no previous.
        if (which < 4) scene.push_back({8, "level_next.png", 710, 400, 0.5, 0.5, 0, 0.7, 0.7});
        if (which > 1) scene.push_back({8, "level_pre.png", 60, 400, 0.5, 0.5, 0, 0.7, 0.7});
        // The centre lies 126 px above the top edge of the canvas, so only the lower part of a
        // picture taller than 252 px shows.
        scene.push_back({0, "up_self.png", 70, 1150});
    } else {
        scene = {{0, "splash_brennic_portarit.png", 384, 512}, {0, "play_portrait.png", 398, 177}};
    }
    return renderScene(scene, path);
}

// A play-area screen as the game builds it at the start, with tray page 1 shown.
bool playAreaMock(int c, const std::filesystem::path& path, bool styled) {
    using namespace vellora::characters;
    // c counts from 1 to 4; the tables below are indexed with c - 1.
    const FaceLayout& f = faceLayout(c);
    const auto hair = hairOf(c);
    const std::string n = std::to_string(c);
    const char* faces[] = {"character1_happy_1.png", "character2_normal1.png", "character3_normal1.png",
                           "character4_normal1.png"};
    const char* dirt1[] = {"character1_dirtymask1.png", "character2_normal1_dirtymask.png",
                           "character3_normal1_dirtyMask.png", "character4_normal1_dirtymask.png"};
    const char* dirt2[] = {"character1_dirtymask2.png", "character2_normal1_pimple.png",
                           "character3_normal1_pimple.png", "character4_normal1_pimple.png"};
    // One picture serves both eyes of a character, told apart by rotation: -285 degrees for the
    // left equals 75 clockwise, -225 for the right equals 135.
    const char* eyes[] = {"eye_left_right.png", "eye_left_right.png", "character3_eye_leftside.png",
                          "character4_eye_rightside.png"};
    const char* shirts[] = {"character1_shirt_1.png", "character1_shirt_1.png", "character4_girl_dress_1.png",
                            "character4_girl_dress_1.png"};
    std::vector<Placed> scene = {
        {0, "ms_movebg.png", 384, 512},
        {0, "playarea1_Bg.png", 384, 512},
        {0, "playarea1_chair.png", 390, 90},
        {0, "character" + n + "_body.png", 384, 512},
        {0, faces[c - 1], static_cast<double>(f.face.x), static_cast<double>(f.face.y)},
        {0, dirt1[c - 1], static_cast<double>(f.dirtMask1.x), static_cast<double>(f.dirtMask1.y)},
        {0, dirt2[c - 1], static_cast<double>(f.dirtMask2.x), static_cast<double>(f.dirtMask2.y)},
        {0, eyes[c - 1], static_cast<double>(f.leftEye.x), static_cast<double>(f.leftEye.y), 0.4, 0.4,
         15 - 300.0},
        {0, eyes[c - 1], static_cast<double>(f.rightEye.x), static_cast<double>(f.rightEye.y), 0.4, 0.4,
         15 - 240.0},
        {8, "playarea1_shelf.png", 382, 73},
        {8, "Btn_Towel.png", 512, 61},
        {8, "Btn_Mask1.png", 116, 91},
        {100, "Btn_Brush2.png", 199, 120},
        {8, "Btn_Mask2.png", 352, 122},
        {100, "Btn_Brush1.png", 437, 149},
        {8, "Btn_Papernapkiin.png", 678, 124},
        {100, "Btn_Shower.png", 672, 1200},
        {0, shirts[c - 1], static_cast<double>(f.shirt.x), static_cast<double>(f.shirt.y)},
        {8, "Touch Off.png", static_cast<double>(f.touchShield.x), static_cast<double>(f.touchShield.y)},
        {0, "Button_Hide_Show_Pipe.png", 65, 145},
        {100, "Button_Hide.png", 65, 310},
        {100, "Button_Hide.png", 730, 230, 0.5, 0.5, 270},
        {50, "Button_Design.png", 630, 750, 0.5, 0.5, 0, 0.8, 0.8},
        {100, "setting_menu.png", 70, 850, 0.5, 0.5, 0, 1, 0.8},
    };
    if (c >= 3) scene.push_back({0, "up_self.png", 70, 1150});
    if (styled) {
        // Caps, glasses and hairbands use z 30 to end up over the hair, which is pushed later at z
        // 0. Neck pieces and earrings stay at z 0, so hair covers them.
        scene.push_back({30, c >= 3 ? "character" + n + "_girl_cap_3.png" : "character1_cap_2.png",
                         static_cast<double>(f.cap.x), static_cast<double>(f.cap.y)});
        scene.push_back({30,
                         c >= 3 ? (c == 3 ? "character3_girl_goggles_2.png" : "character4_girl_gogles_2.png")
                                : "character1_gogals_1.png",
                         static_cast<double>(f.glasses.x), static_cast<double>(f.glasses.y)});
        scene.push_back({0, c >= 3 ? "character" + n + "_girl_nacklash_1.png" : "character1_locket_1.png",
                         static_cast<double>(f.neck.x), static_cast<double>(f.neck.y)});
        if (c >= 3) {
            scene.push_back({30, "character" + n + "_girl_hairband_1.png", static_cast<double>(f.hairband.x),
                             static_cast<double>(f.hairband.y)});
            scene.push_back({0, "character" + n + "_girl_earing_2.png", static_cast<double>(f.earrings.x),
                             static_cast<double>(f.earrings.y)});
        }
    }
    // Styled mocks give each character a different colour: 13, 26, 39 and 52 for c = 1 to 4. The
    // modulo keeps the number within the 60 colours.
    const int colour = styled ? (c * 13) % 60 : hair.startColour;
    const std::string cs = std::to_string(colour);
    // Short hair goes in with a loop of its own before any strand. Merging the two loops would
    // paint later roots' short hair over earlier strands, as all of it has z 0.
    for (int i = 0; i < hair.strandCount(); ++i) {
        // A negative hiddenFrom hides nothing; otherwise that root and all after it are skipped.
        // The strand loop must use the same test.
        if (hair.hiddenFrom >= 0 && i >= hair.hiddenFrom) continue;
        const auto p = hair.roots[static_cast<std::size_t>(i)];
        scene.push_back(
            {0, "hair_shorthair" + cs + ".png", static_cast<double>(p.x), static_cast<double>(p.y)});
    }
    for (int i = 0; i < hair.strandCount(); ++i) {
        if (hair.hiddenFrom >= 0 && i >= hair.hiddenFrom) continue;
        const auto p = hair.roots[static_cast<std::size_t>(i)];
        double rot = rootRotation(c, i), len = 1;
        std::string img = "hair_stright" + cs + "_1.png";
        if (styled) {
            // as after a trim and a blow-dry: shorter strands fanned away from the crown
            const double dx = (p.x - f.head.cx) / static_cast<double>(f.head.rx);
            // Only strands without a rotation of their own are fanned, in proportion to their
            // distance from head.cx: at one head.rx to the right they turn 80 degrees, at half
            // that 40.
            if (rot == 0) rot = dx * 80;
            // After the fanning, rot is still 0 only for an unrotated strand exactly at head.cx,
            // which stays slightly longer.
            len = rot == 0 ? 0.6 : 0.5;
            // Odd roots take curly strands and even ones blow-dried, cycling through frames 1 to
            // 3. For character 1, root 4 uses hair_blow_animation13_2.png.
            img = (i % 2 ? "hair_curly" : "hair_blow_animation") + cs + "_" + std::to_string(i % 3 + 1) +
                  ".png";
        }
        // Anchored at the middle of the bottom edge, so turning or shortening a strand leaves its
        // root in place.
        scene.push_back({0, img, static_cast<double>(p.x), static_cast<double>(p.y), 0.5, 0, rot, 1, len});
    }
    return renderScene(scene, path);
}

} // namespace

// Returns false if any sheet could not be written, though the rest are still attempted. An error
// creating the directory is not checked here; it surfaces as failed saves.
bool writeSheets(const std::filesystem::path& dir, unsigned jobs) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    struct Job {
        std::string file, title;
        std::vector<const Asset*> items;
        int cell;
        // Selects the kind of job: 0 is a contact sheet, 1 to 4 a play-area mock of that
        // character, and negative values a front screen stored as -1 - k.
        int mock = 0;
        bool styled = false;
    };
    std::vector<Job> work;
    std::map<Group, std::vector<const Asset*>> groups;
    for (const Asset& a : manifest())
        if (a.isPicture()) groups[a.group].push_back(&a);
    for (auto& [g, items] : groups) {
        if (g == Group::Hair) {
            std::vector<const Asset*> firsts, frames;
            for (const Asset* a : items) {
                // rfind with position 0 tests for a prefix; together with the _1.png ending it
                // picks the first straight frame of each colour.
                if (a->name.rfind("hair_stright", 0) == 0 && a->name.find("_1.png") != std::string::npos)
                    firsts.push_back(a);
                const bool sample =
                    a->name.find("hair_stright0_") == 0 || a->name.find("hair_curly0_") == 0 ||
                    a->name.find("hair_blow_animation0_") == 0 || a->name == "hair_shorthair0.png" ||
                    a->name.find("hair_stright38_") == 0 || a->name.find("hair_curly38_") == 0 ||
                    a->name.find("hair_blow_animation38_") == 0 || a->name == "hair_shorthair38.png";
                if (sample) frames.push_back(a);
            }
            work.push_back({"hair-colours.png", "hair: straight frame 1 of all 60 colours", firsts, 90});
            work.push_back({"hair-frames.png", "hair: every frame of colours 0 and 38", frames, 150});
            continue;
        }
        const std::size_t page = 60;
        for (std::size_t k = 0; k < items.size(); k += page) {
            std::vector<const Asset*> part(items.begin() + static_cast<long>(k),
                                           items.begin() +
                                               static_cast<long>(std::min(items.size(), k + page)));
            // Page numbers appear only when a group overflows one page: 130 items become -1, -2
            // and -3 with 60, 60 and 10 pictures, while 60 items get no suffix.
            const std::string suffix = items.size() > page ? "-" + std::to_string(k / page + 1) : "";
            work.push_back({std::string(groupName(g)) + suffix + ".png", groupName(g) + suffix, part,
                            g == Group::Backgrounds ? 240 : 180});
        }
    }
    for (int c = 1; c <= 4; ++c) {
        work.push_back({"mock-playarea" + std::to_string(c) + ".png", "", {}, 0, c, false});
        work.push_back({"mock-styled" + std::to_string(c) + ".png", "", {}, 0, c, true});
    }
    // The shift by one keeps screen 0 away from mock value 0, which means a contact sheet; the
    // worker undoes it with -1 - mock.
    for (int k = 0; k <= 5; ++k)
        work.push_back({"mock-front" + std::to_string(k) + ".png", "", {}, 0, -1 - k, false});
    // The job list must be complete before the first thread starts, since workers read it without
    // a lock.
    std::atomic<std::size_t> next{0};
    std::atomic<bool> ok{true};
    std::vector<std::thread> threads;
    // At least one worker runs even when jobs is 0, otherwise nothing would be drawn.
    for (unsigned t = 0; t < std::max(1u, jobs); ++t)
        threads.emplace_back([&] {
            // The atomic increment hands each index to exactly one worker. Every worker ends by
            // drawing an index past the end, so next finishes larger than work.size().
            for (std::size_t k; (k = next++) < work.size();) {
                const Job& j = work[k];
                const bool done = j.mock < 0   ? frontMock(-1 - j.mock, dir / j.file)
                                  : j.mock > 0 ? playAreaMock(j.mock, dir / j.file, j.styled)
                                               : contactSheet(j.items, j.title, dir / j.file, j.cell);
                if (!done) {
                    std::fprintf(stderr, "artgen: cannot write %s\n", (dir / j.file).string().c_str());
                    // Workers only ever set this to false, so a later success cannot hide a
                    // failure.
                    ok = false;
                }
            }
        });
    // The workers hold references to work, next, ok and dir, so all must be joined before this
    // function returns.
    for (std::thread& t : threads) t.join();
    return ok;
}

} // namespace artgen
