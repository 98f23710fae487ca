/*
 * Builds the tool strips and the tab row, and switches which strips can be seen and touched. build
 * fills the item arrays and the five global strip pointers, and hideAll and showFor then work
 * through those globals. showFor hides nothing itself, so a tab switch is hideAll first, then
 * showFor. own_ remembers the strips this object built, which lets the destructor tell them from a
 * newer screen's.
 */
#include "design/Panels.h"

#include "engine/actions.h"
#include "engine/format.h"

#include <string>
#include <vector>

namespace vellora::design {

// Shared by all Panels objects: a later build overwrites these five, and hideAll and showFor then
// act on the newer strips, whichever object they are called on.
kit::QuenScroll* Paint1_Button_Panel_Menu = nullptr;
kit::QuenScroll* Paint2_Button_Panel_Menu = nullptr;
kit::QuenScroll* Brush_Button_Panel_Menu = nullptr;
kit::QuenScroll* Buttons_Button_Panel_Menu = nullptr;
kit::QuenScroll* Stickers_Button_Panel_Menu = nullptr;

using engine::MenuItemImage;
using engine::RefPtr;
using kit::QuenScroll;

namespace {

// The globals in the order every panel switch walks them.
kit::QuenScroll** const kStripSlots[] = {
    &Brush_Button_Panel_Menu,   &Paint1_Button_Panel_Menu,   &Paint2_Button_Panel_Menu,
    &Buttons_Button_Panel_Menu, &Stickers_Button_Panel_Menu,
};

std::string numbered(const char* pattern, int n) {
    return engine::formatString(pattern, n);
}

// Pencils 1 and 2 look the same on both strips; only pencils 3..24 use the strip's own picture,
// the back or the outline.
std::string pencilImage(int pencil, const char* colourImage) {
    if (pencil == kEraserPencil) return kEraserImage;
    if (pencil == kMulticolourPencil) return kMulticolourImage;
    return colourImage;
}

// One button per picture; the same picture shows while pressed.
template <std::size_t N>
std::vector<RefPtr<engine::MenuItem>> makeItems(std::array<MenuItemImage*, N>& keep, const char* member,
                                                engine::Vec2 scale, const engine::MenuItem::Callback& cb,
                                                int tagBase, auto&& imageFor) {
    std::vector<RefPtr<engine::MenuItem>> items;
    for (std::size_t i = 0; i < N; ++i) {
        // Pictures and tags count from 1, arrays and names from 0: with tagBase 2000, i = 2 gives
        // tag 2003 for pencil 3, kept in paintItems2[2].
        const int n = static_cast<int>(i) + 1;
        const std::string image = imageFor(n);
        RefPtr<MenuItemImage> item = MenuItemImage::create(image, image, cb);
        item->setScale(scale.x, scale.y);
        item->setName(std::string(member) + "[" + std::to_string(i) + "]");
        // A base of 0 means the item gets no tag, which suits paint strip 1, whose items have no
        // callback to read it.
        if (tagBase > 0) item->setTag(tagBase + n);
        // keep takes no reference, so an entry is usable only while something else owns the item,
        // at first the returned vector.
        keep[i] = item.get();
        items.push_back(item);
    }
    return items;
}

} // namespace

bool Panels::build(engine::Node& layer, const PanelCallbacks& cb, engine::Vec2 scale, engine::Size win) {
    // Scales the 10-unit gap from the 768-unit design width and drops the fraction: a 1152-wide
    // window gives 15, a 640-wide one 8.
    const int gap = static_cast<int>(win.width * kStripGap / engine::kDesignWidth);
    const engine::Vec2 at{kStripX, kStripY};
    auto addStrip = [&](kit::QuenScroll*& slot, const char* name,
                        std::vector<RefPtr<engine::MenuItem>> items) {
        RefPtr<kit::QuenScroll> strip = kit::QuenScroll::create(items, gap, at, kit::kSlideHorizontal);
        if (!strip) return false;
        strip->setName(name);
        layer.addChild(strip);
        // The global is set after addChild, since the local reference ends with this call and the
        // layer is what keeps the strip alive.
        slot = strip.get();
        return true;
    };

    // Strip 1 only shows the colours: its pencils take no touches, so presses reach strip 2 drawn
    // over it with the same layout.
    auto paint1 = makeItems(paintItems1, "paintItems1", scale, nullptr, 0,
                            [](int n) { return pencilImage(n, kPencilBackImage); });
    for (int n = 1; n <= kPencilCount; ++n) {
        MenuItemImage* item = paintItems1[n - 1];
        item->setEnabled(false);
        // The eraser and multicolour pencils keep their picture's own colours; the check also
        // keeps pencilColour inside its table.
        if (hasColour(n)) {
            const PaintColour c = pencilColour(n);
            item->setColor({static_cast<std::uint8_t>(c.r), static_cast<std::uint8_t>(c.g),
                            static_cast<std::uint8_t>(c.b)});
        }
    }
    if (!addStrip(Paint1_Button_Panel_Menu, "Paint1_Button_Panel_Menu", paint1)) return false;
    auto paint2 = makeItems(paintItems2, "paintItems2", scale, cb.pencil, kPencilTagBase,
                            [](int n) { return pencilImage(n, kPencilFrontImage); });
    // Has to be added after strip 1: with equal z-order the later child is drawn on top, so the
    // outlines cover the tinted backs.
    if (!addStrip(Paint2_Button_Panel_Menu, "Paint2_Button_Panel_Menu", paint2)) return false;

    auto tabs = makeItems(tabItems, "tabItems", scale, cb.tab, kTabTagBase,
                          [](int n) { return numbered(kTabImage, n); });
    RefPtr<kit::QuenScrollingMenu> row = kit::QuenScrollingMenu::createWithArray(tabs);
    if (!row) return false;
    row->setName("tabMenu");
    row->alignItemsHorizontallyWithPadding(win.width * kTabGap / engine::kDesignWidth);
    row->setPosition(win.width / 2, kTabY);
    layer.addChild(row);
    tabMenu = row.get();

    auto brushes = makeItems(brushItems, "brushItems", scale, cb.brush, kBrushTagBase,
                             [](int n) { return numbered(kBrushImage, n); });
    if (!addStrip(Brush_Button_Panel_Menu, "Brush_Button_Panel_Menu", brushes)) return false;
    auto stickers1 = makeItems(stickerItems1, "stickerItems1", scale, cb.stickers1, kStickerTagBase[0],
                               [](int n) { return numbered(kStickerImages[0], n); });
    if (!addStrip(Buttons_Button_Panel_Menu, "Buttons_Button_Panel_Menu", stickers1)) return false;
    auto stickers2 = makeItems(stickerItems2, "stickerItems2", scale, cb.stickers2, kStickerTagBase[1],
                               [](int n) { return numbered(kStickerImages[1], n); });
    if (!addStrip(Stickers_Button_Panel_Menu, "Stickers_Button_Panel_Menu", stickers2)) return false;

    // Copied in kStripSlots order, because the destructor compares own_[i] with the global behind
    // the same slot i.
    for (std::size_t i = 0; i < own_.size(); ++i) own_[i] = *kStripSlots[i];
    return true;
}

Panels::~Panels() {
    // A newer screen may already have put its own strips in the globals; leave those alone.
    for (std::size_t i = 0; i < own_.size(); ++i)
        if (own_[i] && *kStripSlots[i] == own_[i]) *kStripSlots[i] = nullptr;
}

void Panels::hideAll() {
    for (kit::QuenScroll** slot : kStripSlots) {
        kit::QuenScroll* strip = *slot;
        if (!strip) continue;
        strip->applyHidden(true);
        // Hiding and touch are separate switches; show has to undo both, or a strip would be
        // visible but dead.
        strip->touchOff(true);
        // show does not restore the old scroll place, so a strip reopens at its start.
        strip->resetPosition();
    }
}

void Panels::show(kit::QuenScroll* strip) {
    if (!strip) return;
    strip->applyHidden(false);
    strip->touchOff(false);
}

void Panels::showFor(int tab) {
    switch (tab) {
    case kPaintTab:
        // The two paint strips go together: the first carries the colours, the second takes the
        // presses.
        show(Paint1_Button_Panel_Menu);
        show(Paint2_Button_Panel_Menu);
        break;
    case kBrushTab:
        show(Brush_Button_Panel_Menu);
        break;
    case kStickers1Tab:
        show(Buttons_Button_Panel_Menu);
        break;
    case kStickers2Tab:
        show(Stickers_Button_Panel_Menu);
        break;
    // The clear tab and unknown tags end here, so after hideAll no strip is showing.
    default:
        break;
    }
}

void Panels::hopPencil(int pencil, float sy) {
    // Pencils count from 1, so the range check comes before the - 1 below: pencil 7 is entry 6 in
    // both arrays, and 0 would index before them.
    if (pencil < 1 || pencil > kPencilCount) return;
    for (MenuItemImage* item : {paintItems1[pencil - 1], paintItems2[pencil - 1]}) {
        if (!item) continue;
        // A hop still in the air lands first, so quick presses never leave a pencil out of its row.
        item->stopAllActions();
        // Stopping an action leaves the item at its current height and JumpBy moves relative to
        // that, so the height is put back to the row's 0 first.
        item->setPositionY(0);
        // With sy = 1 the first jump ends 25 units up, and the second, which takes no time,
        // removes the same 25, so the item finishes at 0. Both must use the same sy.
        item->runAction(engine::Sequence::create({
            engine::JumpBy::create(kHopSeconds, {0, kHopRise * sy}, kHopHeight * sy, 1),
            engine::JumpBy::create(0, {0, -kHopRise * sy}, 0, 1),
        }));
    }
}

} // namespace vellora::design
