/*
 * Builds clickable buttons and the menu layer that turns touches into clicks. A menu waits until a
 * finger lands on an enabled item, then tracks that finger, highlighting whichever item lies under
 * it, and runs the item's callback if the finger is still on it at release. That state decides
 * which touch calls count: moved, ended and cancelled only act after a began that was accepted.
 * Picture items keep up to three child nodes, and changes of picture, selection or enabling end in
 * one function that picks the one to show.
 */
#include "engine/menu.h"

#include "engine/director.h"
#include "engine/log.h"

#include <algorithm>

namespace engine {

// ---- MenuItem

MenuItem::MenuItem(Callback cb) : callback_(std::move(cb)) {
    setAnchorPoint({0.5f, 0.5f});
    setCascadeOpacityAndColor(true);
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // The callback may remove this item (and drop the last reference) or replace itself.
    RefPtr<MenuItem> keep(this);
    // Run a copy: assigning a new callback_ from inside the call would destroy the function
    // object, captures included, while it is still executing.
    Callback cb = callback_;
    cb(this);
}

// ---- MenuItemSprite

RefPtr<MenuItemSprite> MenuItemSprite::create(RefPtr<Node> normal, RefPtr<Node> selected, Callback cb) {
    return create(std::move(normal), std::move(selected), nullptr, std::move(cb));
}

RefPtr<MenuItemSprite> MenuItemSprite::create(RefPtr<Node> normal, RefPtr<Node> selected,
                                              RefPtr<Node> disabled, Callback cb) {
    return RefPtr<MenuItemSprite>(
        new MenuItemSprite(std::move(normal), std::move(selected), std::move(disabled), std::move(cb)));
}

MenuItemSprite::MenuItemSprite(RefPtr<Node> normal, RefPtr<Node> selected, RefPtr<Node> disabled, Callback cb)
    : MenuItem(std::move(cb)) {
    // The setters attach each picture as a child, which plain member initialisation would not do.
    // A null picture leaves its slot empty.
    setNormalImage(std::move(normal));
    setSelectedImage(std::move(selected));
    setDisabledImage(std::move(disabled));
}

// Puts image in one of the three slots. Passing the node already there changes nothing, and null
// just empties the slot.
void MenuItemSprite::replaceImage(RefPtr<Node>& slot, RefPtr<Node> image) {
    if (slot == image) return;
    // Detach the old picture before the slot is overwritten, or it would stay behind as a child
    // nobody tracks.
    if (slot) removeChild(slot.get());
    slot = std::move(image);
    if (slot) {
        // The pictures fill the item's rectangle from its lower-left corner.
        slot->setAnchorPoint({0, 0});
        slot->setPosition(0, 0);
        addChild(slot);
    }
    updateShownImage();
}

void MenuItemSprite::setNormalImage(RefPtr<Node> image) {
    replaceImage(normal_, std::move(image));
    // Only the normal picture sets the item's size, and so its touch area. Taking it away keeps
    // the last size; passing the same node again picks up a changed size.
    if (normal_) setContentSize(normal_->getContentSize());
}

void MenuItemSprite::setSelectedImage(RefPtr<Node> image) {
    replaceImage(selected_, std::move(image));
}

void MenuItemSprite::setDisabledImage(RefPtr<Node> image) {
    replaceImage(disabled_, std::move(image));
}

// Picks one picture and hides the others. A state without its own picture falls back to the normal
// one: a disabled item with no disabled picture shows normal, even while selected.
void MenuItemSprite::updateShownImage() {
    Node* shown = normal_.get();
    if (!enabled_ && disabled_)
        shown = disabled_.get();
    else if (enabled_ && selected_ && isSelected())
        shown = selected_.get();
    for (Node* n : {normal_.get(), selected_.get(), disabled_.get()})
        if (n) n->setVisible(n == shown);
}

void MenuItemSprite::selected() {
    // The base class goes first, because updateShownImage() reads the selection it changes.
    MenuItem::selected();
    updateShownImage();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateShownImage();
}

void MenuItemSprite::setEnabled(bool on) {
    MenuItem::setEnabled(on);
    updateShownImage();
}

// ---- MenuItemImage

namespace {
// An empty name means no picture, so the slot stays null and the normal picture stands in for it.
RefPtr<Node> spriteOrNull(const std::string& fileName) {
    if (fileName.empty()) return nullptr;
    return Sprite::create(fileName);
}
} // namespace

RefPtr<MenuItemImage> MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage,
                                            Callback cb) {
    return create(normalImage, selectedImage, std::string(), std::move(cb));
}

RefPtr<MenuItemImage> MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage,
                                            const std::string& disabledImage, Callback cb) {
    return RefPtr<MenuItemImage>(new MenuItemImage(spriteOrNull(normalImage), spriteOrNull(selectedImage),
                                                   spriteOrNull(disabledImage), std::move(cb)));
}

MenuItemImage::MenuItemImage(RefPtr<Node> normal, RefPtr<Node> selected, RefPtr<Node> disabled, Callback cb)
    : MenuItemSprite(std::move(normal), std::move(selected), std::move(disabled), std::move(cb)) {}

void MenuItemImage::setNormalImageFile(const std::string& fileName) {
    setNormalImage(spriteOrNull(fileName));
}

void MenuItemImage::setSelectedImageFile(const std::string& fileName) {
    setSelectedImage(spriteOrNull(fileName));
}

std::string MenuItemImage::imageName() const {
    // The normal picture can be any node or none; the cast then gives null and the name comes back
    // empty.
    auto* s = dynamic_cast<Sprite*>(getNormalImage());
    return s ? s->imageName() : std::string();
}

// ---- Menu

Menu::Menu() {
    Size win = Director::get().getWinSize();
    // The menu's origin sits mid-window, so the align methods can lay items out around (0, 0).
    setPosition(win.width / 2, win.height / 2);
    setCascadeOpacityAndColor(true);
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(kMenuHandlerPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
}

RefPtr<Menu> Menu::create() {
    return RefPtr<Menu>(new Menu());
}

RefPtr<Menu> Menu::create(std::initializer_list<RefPtr<MenuItem>> items) {
    return createWithArray(std::vector<RefPtr<MenuItem>>(items));
}

RefPtr<Menu> Menu::createWithItem(RefPtr<MenuItem> item) {
    return createWithArray({std::move(item)});
}

RefPtr<Menu> Menu::createWithArray(const std::vector<RefPtr<MenuItem>>& items) {
    auto m = create();
    // Null entries are skipped, so a list may hold buttons that were never made.
    for (const auto& item : items)
        if (item) m->addChild(item);
    return m;
}

namespace {
// Children that are not menu items take no part in the layout. Hidden items do, and keep their
// space.
std::vector<Node*> itemsOf(const Node& menu) {
    std::vector<Node*> items;
    for (const auto& c : menu.getChildren())
        if (dynamic_cast<MenuItem*>(c.get())) items.push_back(c.get());
    return items;
}
} // namespace

// Stacks the items downwards, centred on the origin, first child on top. Heights 40 and 20 with
// padding 10 total 70: y starts at 35, the centres land at 15 and -25, and the stack ends at -35.
// Positions are centres because items are anchored in the middle.
void Menu::alignItemsVerticallyWithPadding(float padding) {
    auto items = itemsOf(*this);
    // Each item adds one padding, one more than there are gaps; starting at -padding takes it
    // back.
    float height = items.empty() ? 0 : -padding;
    for (Node* n : items) height += n->getContentSize().height * n->getScaleY() + padding;
    float y = height / 2;
    for (Node* n : items) {
        float h = n->getContentSize().height * n->getScaleY();
        n->setPosition(0, y - h / 2);
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    auto items = itemsOf(*this);
    float width = items.empty() ? 0 : -padding;
    for (Node* n : items) width += n->getContentSize().width * n->getScaleX() + padding;
    // Widths 40 and 20 with padding 10 start at -35 and put the centres at -15 and 25.
    float x = -width / 2;
    for (Node* n : items) {
        float w = n->getContentSize().width * n->getScaleX();
        n->setPosition(x + w / 2, 0);
        x += w + padding;
    }
}

MenuItem* Menu::itemForTouch(const Touch* touch) const {
    Vec2 p = convertTouchToNodeSpace(touch);
    // Top-most first: the last drawn item wins where buttons overlap. A button shrunk to no
    // area is not drawn, and its box holds no point, not even the one it sits on.
    const auto& kids = getChildren();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(it->get());
        // Hidden and disabled items are passed over, so an enabled one beneath them can still be
        // hit.
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        const Rect box = item->rect();
        if (box.size.width > 0 && box.size.height > 0 && box.containsPoint(p)) return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch) {
    // While one finger is tracked, a second is refused.
    if (state_ != State::Waiting || !isVisible() || !enabled_) return false;
    // A menu inside a hidden parent can still have its own flag set, so each ancestor is checked.
    for (const Node* p = getParent(); p; p = p->getParent())
        if (!p->isVisible()) return false;
    MenuItem* item = itemForTouch(touch);
    if (!item) return false;
    selectedItem_ = item;
    item->selected();
    state_ = State::TrackingTouch;
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    if (state_ != State::TrackingTouch) {
        logAt(LogLevel::Warning, nullptr, "menu: touch moved while no touch is tracked");
        return;
    }
    MenuItem* item = itemForTouch(touch);
    // Also covers a finger that stays off all items, where both are null. Tracking goes on, and
    // sliding back onto an item selects it again.
    if (item == selectedItem_.get()) return;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = item;
    if (selectedItem_) selectedItem_->selected();
}

void Menu::onTouchEnded(Touch* touch) {
    if (state_ != State::TrackingTouch) {
        logAt(LogLevel::Warning, nullptr, "menu: touch ended while no touch is tracked");
        return;
    }
    // Settle the state before the callback runs: it may take this menu off the scene, and onExit()
    // must then find nothing tracked. The local reference keeps the item alive meanwhile.
    RefPtr<MenuItem> item = std::move(selectedItem_);
    state_ = State::Waiting;
    if (!item) return;
    item->unselected();
    // The release itself may have left the button since the last move.
    if (itemForTouch(touch) == item.get()) item->activate();
}

void Menu::onTouchCancelled(Touch*) {
    if (state_ != State::TrackingTouch) {
        logAt(LogLevel::Warning, nullptr, "menu: touch cancelled while no touch is tracked");
        return;
    }
    RefPtr<MenuItem> item = std::move(selectedItem_);
    state_ = State::Waiting;
    if (item) item->unselected();
}

void Menu::onExit() {
    // Leaving mid-press drops the highlight. If the state stayed at tracking, onTouchBegan() would
    // refuse every touch once the menu is shown again.
    if (state_ == State::TrackingTouch) {
        if (selectedItem_) selectedItem_->unselected();
        selectedItem_.reset();
        state_ = State::Waiting;
    }
    Layer::onExit();
}

} // namespace engine
