// Menu and its buttons.
//
// Contract
// - A MenuItem is a button node (anchor (0.5,0.5)); its callback runs with the button when
//   a touch that went down on it is released on it, or when activate() is called, and only
//   while the button is enabled. The callback may remove the button or the whole menu, or
//   replace the scene.
// - MenuItemSprite shows its normal picture, its selected picture while pressed (the normal
//   one when it has none) and its disabled picture while disabled (the normal one when it has
//   none). Its content size is the normal picture's. MenuItemImage makes the pictures from image
//   file names.
// - A Menu holds MenuItems; it sits at the window centre by default and its items are laid out
//   centred on its origin (position (0,0) of an item = the menu's position). It is a Layer that
//   registers as a targeted touch handler in onEnter, at kMenuHandlerPriority with the swallow
//   flag on unless told otherwise (setHandlerPriority / setTouchPriority, setSwallowsTouches,
//   before or while running). Leaving the running scene drops a tracked touch (unselected, not
//   activated).
// - A touch is claimed in began when the menu is waiting for a touch, it and all its ancestors
//   are visible, it is enabled and the touch falls in the bounding box (in the menu's space) of
//   a visible, enabled item; the top-most such item is selected. While the finger moves the
//   selection follows the item under it (or none). On release the item is unselected and then
//   activated if it is still the one under the finger; cancel only unselects. One touch at a
//   time: touches that begin while one is tracked are not claimed.
#pragma once

#include "engine/layer.h"
#include "engine/sprite.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace engine {

class MenuItem : public Node {
public:
    using Callback = std::function<void(MenuItem*)>;

    const char* typeName() const override { return "MenuItem"; }
    void setCallback(Callback cb) { callback_ = std::move(cb); }
    // Runs the callback when enabled.
    virtual void activate();
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    bool isSelected() const { return selected_; }
    virtual void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    // The hit area: the bounding box in the parent's (the menu's) space.
    Rect rect() const { return boundingBox(); }

protected:
    explicit MenuItem(Callback cb);
    Callback callback_;
    bool selected_ = false;
    bool enabled_ = true;
};

class MenuItemSprite : public MenuItem {
public:
    static RefPtr<MenuItemSprite> create(RefPtr<Node> normal, RefPtr<Node> selected, Callback cb);
    static RefPtr<MenuItemSprite> create(RefPtr<Node> normal, RefPtr<Node> selected, RefPtr<Node> disabled,
                                         Callback cb);
    const char* typeName() const override { return "MenuItemSprite"; }

    // Replacing a picture keeps the others; the normal one also sets the content size.
    void setNormalImage(RefPtr<Node> image);
    void setSelectedImage(RefPtr<Node> image);
    void setDisabledImage(RefPtr<Node> image);
    Node* getNormalImage() const { return normal_.get(); }
    Node* getSelectedImage() const { return selected_.get(); }
    Node* getDisabledImage() const { return disabled_.get(); }

    void selected() override;
    void unselected() override;
    void setEnabled(bool on) override;

protected:
    MenuItemSprite(RefPtr<Node> normal, RefPtr<Node> selected, RefPtr<Node> disabled, Callback cb);
    void replaceImage(RefPtr<Node>& slot, RefPtr<Node> image);
    void updateShownImage();

private:
    RefPtr<Node> normal_, selected_, disabled_;
};

class MenuItemImage : public MenuItemSprite {
public:
    // An empty file name means "no such picture".
    static RefPtr<MenuItemImage> create(const std::string& normalImage, const std::string& selectedImage,
                                        Callback cb);
    static RefPtr<MenuItemImage> create(const std::string& normalImage, const std::string& selectedImage,
                                        const std::string& disabledImage, Callback cb);
    const char* typeName() const override { return "MenuItemImage"; }

    void setNormalImageFile(const std::string& fileName);
    void setSelectedImageFile(const std::string& fileName);
    // The normal picture's image name, for dumps.
    std::string imageName() const;

private:
    MenuItemImage(RefPtr<Node> normal, RefPtr<Node> selected, RefPtr<Node> disabled, Callback cb);
};

class Menu : public Layer {
public:
    enum class State { Waiting, TrackingTouch };

    static RefPtr<Menu> create();
    static RefPtr<Menu> create(std::initializer_list<RefPtr<MenuItem>> items);
    static RefPtr<Menu> createWithItem(RefPtr<MenuItem> item);
    static RefPtr<Menu> createWithArray(const std::vector<RefPtr<MenuItem>>& items);
    const char* typeName() const override { return "Menu"; }

    void addItem(RefPtr<MenuItem> item) { addChild(std::move(item)); }

    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    // The menu's touch priority and swallow flag are its layer's (setTouchPriority,
    // setSwallowsTouches); these name the priority as menus usually call it.
    void setHandlerPriority(int priority) { setTouchPriority(priority); }
    int getHandlerPriority() const { return getTouchPriority(); }
    State getState() const { return state_; }
    MenuItem* getSelectedItem() const { return selectedItem_.get(); }

    // Stacks the items top to bottom / lays them left to right with `padding` between them,
    // centred on the menu's origin, using each item's content size times its scale.
    void alignItemsVertically() { alignItemsVerticallyWithPadding(5); }
    void alignItemsVerticallyWithPadding(float padding);
    void alignItemsHorizontally() { alignItemsHorizontallyWithPadding(5); }
    void alignItemsHorizontallyWithPadding(float padding);

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

    void onExit() override;

protected:
    Menu();
    // The top-most visible, enabled item under the touch, or null.
    virtual MenuItem* itemForTouch(const Touch* touch) const;

    State state_ = State::Waiting;
    RefPtr<MenuItem> selectedItem_;

private:
    bool enabled_ = true;
};

} // namespace engine
