/*
 * Changes a node's properties over time. For a timed action, step adds up seconds, updateAt turns
 * them into a fraction from 0 to 1, and update writes the property for that fraction. Start values
 * are read from the node in startWithTarget, which has to run before the first step. Sequence,
 * Spawn and Repeat override updateAt to hand seconds on to the actions they hold, starting and
 * stopping those themselves. A callback may stop the action that is running it, so the containers
 * check stopped_ before they touch the inner action again.
 */
#include "engine/actions.h"

#include "engine/texture_cache.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {
// NaN, infinite, zero and negative durations all become 0, which updateAt treats as finished at
// once.
double clampDuration(float d) {
    return std::isfinite(d) && d > 0 ? d : 0;
}

// Returns b itself at t == 1, because a + (b - a) can round away from it: with a = 1e8 and b = 1
// the float sum is 0. Above 1 it extrapolates, which EaseBackOut relies on to overshoot.
float lerp(float a, float b, float t) {
    return t == 1.0f ? b : a + (b - a) * t;
}

// Float to byte without undefined behaviour for NaN or out-of-range values.
std::uint8_t toByte(float v) {
    // Written as a negated test so that NaN, for which v > 0 is false, also gives 0.
    if (!(v > 0)) return 0;
    if (v >= 255) return 255;
    return static_cast<std::uint8_t>(v + 0.5f);
}

// cos of an angle in degrees, exact at multiples of 90.
float cosDegrees(float degrees) {
    if (!std::isfinite(degrees)) return std::cos(degrees);
    // The remainder keeps the sign of the angle, so a negative one is lifted by 360: -90 becomes
    // 270 and gives exactly 0, where the library cosine would give a tiny nonzero value.
    double r = std::fmod(static_cast<double>(degrees), 360.0);
    if (r < 0) r += 360;
    if (r == 0) return 1;
    if (r == 90 || r == 270) return 0;
    if (r == 180) return -1;
    return static_cast<float>(std::cos(r * std::numbers::pi / 180.0));
}
} // namespace

// ---- Action

void Action::startWithTarget(Node* target) {
    target_ = target;
    stopped_ = false;
}

void Action::stop() {
    stopped_ = true;
}

bool Action::isDone() const {
    return true;
}

// ---- FiniteTimeAction

FiniteTimeAction::FiniteTimeAction(double duration) : duration_(duration) {}

void FiniteTimeAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    firstStep_ = true;
}

// A dt that is NaN, infinite or not positive adds no time, yet the update still runs. elapsed_ may
// run past duration_, so the time handed on is capped.
void FiniteTimeAction::step(float dt) {
    if (std::isfinite(dt) && dt > 0) elapsed_ += dt;
    firstStep_ = false;
    updateAt(std::min(elapsed_, duration_));
}

// At or past the end, and for a zero duration, the fraction is exactly 1. This avoids dividing by
// zero and lets updates that test t == 1 land on their end value. Half a second of a two second
// action gives 0.25.
void FiniteTimeAction::updateAt(double seconds) {
    update(duration_ > 0 && seconds < duration_ ? static_cast<float>(std::max(0.0, seconds) / duration_)
                                                : 1.0f);
}

// A zero-length action has elapsed_ >= duration_ from the start; firstStep_ keeps it from counting
// as done before its one update has run.
bool FiniteTimeAction::isDone() const {
    return !firstStep_ && elapsed_ >= duration_;
}

// ---- MoveTo / MoveBy

RefPtr<MoveTo> MoveTo::create(float duration, Vec2 position) {
    return RefPtr<MoveTo>(new MoveTo(duration, position));
}

MoveTo::MoveTo(float duration, Vec2 position) : ActionInterval(clampDuration(duration)), end_(position) {}

// The start point is read here and not at creation, so a move later in a Sequence begins where the
// earlier parts left the node.
void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveTo::update(float t) {
    target_->setPosition(lerp(start_.x, end_.x, t), lerp(start_.y, end_.y, t));
}

RefPtr<MoveBy> MoveBy::create(float duration, Vec2 delta) {
    return RefPtr<MoveBy>(new MoveBy(duration, delta));
}

MoveBy::MoveBy(float duration, Vec2 delta) : MoveTo(duration, {}), delta_(delta) {}

// end_ depends on start_, so the base call comes first. Each new start measures from the current
// position: a delta of 10 repeated twice moves the node by 20.
void MoveBy::startWithTarget(Node* target) {
    MoveTo::startWithTarget(target);
    end_ = start_ + delta_;
}

// ---- JumpBy / JumpTo

RefPtr<JumpBy> JumpBy::create(float duration, Vec2 delta, float height, int jumps) {
    return RefPtr<JumpBy>(new JumpBy(duration, delta, height, jumps));
}

JumpBy::JumpBy(float duration, Vec2 delta, float height, int jumps)
    : ActionInterval(clampDuration(duration)), delta_(delta), height_(height), jumps_(std::max(jumps, 0)) {}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void JumpBy::update(float t) {
    if (t == 1.0f) {
        target_->setPosition(start_ + delta_);
        return;
    }
    // Each jump is a parabola of the given height above the straight path.
    double phase = static_cast<double>(t) * jumps_;
    // frac is the progress within the current jump, and 4 * frac * (1 - frac) peaks at 1 when frac
    // is 0.5. With 2 jumps of height 50, t = 0.25 gives phase 0.5 and lift 50, and t = 0.5 gives
    // phase 1 and lift 0.
    double frac = phase - std::floor(phase);
    double lift = height_ * 4.0 * frac * (1.0 - frac);
    target_->setPosition(start_.x + delta_.x * t, static_cast<float>(start_.y + delta_.y * t + lift));
}

RefPtr<JumpTo> JumpTo::create(float duration, Vec2 position, float height, int jumps) {
    return RefPtr<JumpTo>(new JumpTo(duration, position, height, jumps));
}

JumpTo::JumpTo(float duration, Vec2 position, float height, int jumps)
    : JumpBy(duration, {}, height, jumps), end_(position) {}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    delta_ = end_ - start_;
}

// ---- ScaleTo / ScaleBy

RefPtr<ScaleTo> ScaleTo::create(float duration, float scale) {
    return RefPtr<ScaleTo>(new ScaleTo(duration, scale, scale));
}

RefPtr<ScaleTo> ScaleTo::create(float duration, float sx, float sy) {
    return RefPtr<ScaleTo>(new ScaleTo(duration, sx, sy));
}

ScaleTo::ScaleTo(float duration, float sx, float sy)
    : ActionInterval(clampDuration(duration)), endX_(sx), endY_(sy) {}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    target_->setScale(lerp(startX_, endX_, t), lerp(startY_, endY_, t));
}

RefPtr<ScaleBy> ScaleBy::create(float duration, float factor) {
    return RefPtr<ScaleBy>(new ScaleBy(duration, factor, factor));
}

RefPtr<ScaleBy> ScaleBy::create(float duration, float fx, float fy) {
    return RefPtr<ScaleBy>(new ScaleBy(duration, fx, fy));
}

ScaleBy::ScaleBy(float duration, float fx, float fy) : ScaleTo(duration, 1, 1), factorX_(fx), factorY_(fy) {}

// The factors apply to the scale found at start: from 0.5 with factor 2 the node ends at 1. The 1,
// 1 that the constructor gave ScaleTo is overwritten here.
void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    endX_ = startX_ * factorX_;
    endY_ = startY_ * factorY_;
}

// ---- RotateTo / RotateBy

RefPtr<RotateTo> RotateTo::create(float duration, float degrees) {
    return RefPtr<RotateTo>(new RotateTo(duration, degrees));
}

RotateTo::RotateTo(float duration, float degrees) : ActionInterval(clampDuration(duration)), end_(degrees) {}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
    float startMod = std::fmod(start_, 360.0f);
    // Picks the shorter way round. From 350 to 10 the difference is -340, and adding 360 makes it
    // 20, so the node turns up to 370 and the last update then sets 10. The remainder lies between
    // -360 and 360, so one correction is enough.
    float diff = std::fmod(end_ - startMod, 360.0f);
    if (diff > 180) diff -= 360;
    if (diff < -180) diff += 360;
    start_ = startMod;
    diff_ = diff;
}

void RotateTo::update(float t) {
    target_->setRotation(t == 1.0f ? end_ : start_ + diff_ * t);
}

RefPtr<RotateBy> RotateBy::create(float duration, float degrees) {
    return RefPtr<RotateBy>(new RotateBy(duration, degrees));
}

RotateBy::RotateBy(float duration, float degrees)
    : ActionInterval(clampDuration(duration)), delta_(degrees) {}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    target_->setRotation(start_ + delta_ * t);
}

// ---- fades and tint

RefPtr<FadeTo> FadeTo::create(float duration, std::uint8_t opacity) {
    return RefPtr<FadeTo>(new FadeTo(duration, 0, opacity, true));
}

FadeTo::FadeTo(float duration, float from, float to, bool fromCurrent)
    : ActionInterval(clampDuration(duration)), from_(from), to_(to), fromCurrent_(fromCurrent) {}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (fromCurrent_) from_ = target->getOpacity();
}

void FadeTo::update(float t) {
    target_->setOpacity(toByte(lerp(from_, to_, t)));
}

RefPtr<FadeIn> FadeIn::create(float duration) {
    return RefPtr<FadeIn>(new FadeIn(duration));
}

RefPtr<FadeOut> FadeOut::create(float duration) {
    return RefPtr<FadeOut>(new FadeOut(duration));
}

RefPtr<TintTo> TintTo::create(float duration, Color3B color) {
    return RefPtr<TintTo>(new TintTo(duration, color));
}

TintTo::TintTo(float duration, Color3B color) : ActionInterval(clampDuration(duration)), end_(color) {}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}

void TintTo::update(float t) {
    auto ch = [t](std::uint8_t a, std::uint8_t b) { return toByte(lerp(a, b, t)); };
    target_->setColor({ch(start_.r, end_.r), ch(start_.g, end_.g), ch(start_.b, end_.b)});
}

RefPtr<DelayTime> DelayTime::create(float duration) {
    return RefPtr<DelayTime>(new DelayTime(clampDuration(duration)));
}

// ---- OrbitCamera

RefPtr<OrbitCamera> OrbitCamera::create(float duration, float, float, float angleZ, float deltaAngleZ, float,
                                        float) {
    return RefPtr<OrbitCamera>(new OrbitCamera(duration, angleZ, deltaAngleZ));
}

OrbitCamera::OrbitCamera(float duration, float angleZ, float deltaAngleZ)
    : ActionInterval(clampDuration(duration)), angleZ_(angleZ), deltaAngleZ_(deltaAngleZ) {}

// The cosine goes from 1 at 0 degrees through 0 at 90 to -1 at 180. Of the angles given to create,
// only the two for z take part.
void OrbitCamera::update(float t) {
    float angle = t == 1.0f ? angleZ_ + deltaAngleZ_ : angleZ_ + deltaAngleZ_ * t;
    target_->setFlipTurn(cosDegrees(angle));
}

// ---- Animation / Animate

RefPtr<Animation> Animation::create(float delayPerUnit) {
    return RefPtr<Animation>(new Animation(delayPerUnit));
}

RefPtr<Animation> Animation::createWithFileNames(const std::vector<std::string>& fileNames,
                                                 float delayPerUnit) {
    auto a = create(delayPerUnit);
    for (const auto& name : fileNames) a->addSpriteFrameWithFileName(name);
    return a;
}

void Animation::addSpriteFrameWithFileName(const std::string& fileName) {
    addSpriteFrame(SpriteFrame::whole(TextureCache::get().addImage(fileName)));
}

void Animation::addSpriteFrameWithTexture(RefPtr<Texture> texture) {
    addSpriteFrame(SpriteFrame::whole(std::move(texture)));
}

void Animation::addSpriteFrame(SpriteFrame frame) {
    frames_.push_back(std::move(frame));
}

RefPtr<Animate> Animate::create(RefPtr<Animation> animation, bool restoreOriginalFrame) {
    if (!animation) animation = Animation::create();
    return RefPtr<Animate>(new Animate(std::move(animation), restoreOriginalFrame));
}

// The duration is read before animation is moved from, as the base is initialised before the
// members. It is not recomputed later, while update looks at the frame list afresh.
Animate::Animate(RefPtr<Animation> animation, bool restore)
    : ActionInterval(clampDuration(animation->getDuration())), animation_(std::move(animation)),
      restore_(restore) {}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // On a node that is not a Sprite this is null, and update then does nothing while the time
    // still runs.
    sprite_ = dynamic_cast<Sprite*>(target);
    if (sprite_) original_ = sprite_->displayFrame();
    shown_ = -1;
}

// The restore has to come before the base call sets stopped_, since that flag keeps a second stop
// from restoring again.
void Animate::stop() {
    if (restore_ && sprite_ && !stopped_) sprite_->setDisplayFrame(original_);
    original_ = {};
    ActionInterval::stop();
}

void Animate::update(float t) {
    const auto& frames = animation_->getFrames();
    if (!sprite_ || frames.empty()) return;
    int n = static_cast<int>(frames.size());
    // Frame i shows from i / n of the time on; the last one from its start to the end.
    float pos = t * static_cast<float>(n);
    // With 4 frames, t = 0.6 gives 2.4 and frame 2, while t = 1 gives 4, which is held at frame 3.
    int index = pos > 0 ? (pos < static_cast<float>(n) ? static_cast<int>(pos) : n - 1) : 0;
    if (index != shown_) {
        sprite_->setDisplayFrame(frames[static_cast<std::size_t>(index)]);
        shown_ = index;
    }
}

// ---- Sequence

RefPtr<Sequence> Sequence::create(std::vector<RefPtr<FiniteTimeAction>> actions) {
    // Nulls are dropped here because the constructor and updateAt dereference the parts.
    std::erase(actions, nullptr);
    return RefPtr<Sequence>(new Sequence(std::move(actions)));
}

RefPtr<Sequence> Sequence::create(std::initializer_list<RefPtr<FiniteTimeAction>> actions) {
    return create(std::vector<RefPtr<FiniteTimeAction>>(actions));
}

RefPtr<Sequence> Sequence::createWithTwoActions(RefPtr<FiniteTimeAction> a, RefPtr<FiniteTimeAction> b) {
    return create({std::move(a), std::move(b)});
}

namespace {
double totalDuration(const std::vector<RefPtr<FiniteTimeAction>>& parts) {
    double sum = 0;
    for (const auto& p : parts) sum += p->durationSeconds();
    return sum;
}

double longestDuration(const std::vector<RefPtr<FiniteTimeAction>>& parts) {
    double longest = 0;
    for (const auto& p : parts) longest = std::max(longest, p->durationSeconds());
    return longest;
}
} // namespace

// ends_ holds the time at which each part ends: durations 1, 2 and 0.5 give 1, 3 and 3.5.
Sequence::Sequence(std::vector<RefPtr<FiniteTimeAction>> actions)
    : ActionInterval(totalDuration(actions)), parts_(std::move(actions)) {
    double end = 0;
    for (const auto& p : parts_) ends_.push_back(end += p->durationSeconds());
}

// No part is started yet. updateAt starts each one when its turn comes, so that it reads the node
// as the previous part left it.
void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    if (current_ < parts_.size() && currentStarted_ && !parts_[current_]->isStopped())
        parts_[current_]->stop();
    ActionInterval::stop();
}

// Used when a wrapper such as EaseBackOut passes a fraction instead of seconds; one above 1 counts
// as the end and a negative one as the start.
void Sequence::update(float t) {
    updateAt(t >= 1.0f ? duration_ : std::max(0.0f, t) * duration_);
}

// Runs each part the time has passed to its end, in order, so a long step skips none. With parts
// of 1 and 2 seconds, now = 1.5 completes and stops the first, then starts the second and shows it
// at 0.5.
void Sequence::updateAt(double now) {
    while (current_ < parts_.size() && !stopped_) {
        FiniteTimeAction& part = *parts_[current_];
        double start = current_ == 0 ? 0 : ends_[current_ - 1];
        // The test against duration_ closes the remaining parts at the end even if rounding put an
        // entry of ends_ slightly above the total.
        bool finishes = now >= ends_[current_] || now >= duration_;
        if (!finishes && now < start) break;
        if (!currentStarted_) {
            part.startWithTarget(target_);
            currentStarted_ = true;
        }
        if (!finishes) {
            part.updateAt(now - start);
            break;
        }
        part.updateAt(part.durationSeconds());
        // The part may have stopped the whole sequence (a CallFunc stopping its node's actions).
        if (stopped_) break;
        part.stop();
        ++current_;
        currentStarted_ = false;
    }
}

// ---- Spawn

RefPtr<Spawn> Spawn::create(std::vector<RefPtr<FiniteTimeAction>> actions) {
    std::erase(actions, nullptr);
    return RefPtr<Spawn>(new Spawn(std::move(actions)));
}

RefPtr<Spawn> Spawn::create(std::initializer_list<RefPtr<FiniteTimeAction>> actions) {
    return create(std::vector<RefPtr<FiniteTimeAction>>(actions));
}

RefPtr<Spawn> Spawn::createWithTwoActions(RefPtr<FiniteTimeAction> a, RefPtr<FiniteTimeAction> b) {
    return create({std::move(a), std::move(b)});
}

// finished_ takes its size from parts_, so parts_ has to be declared ahead of it in the class.
Spawn::Spawn(std::vector<RefPtr<FiniteTimeAction>> actions)
    : ActionInterval(longestDuration(actions)), parts_(std::move(actions)), finished_(parts_.size(), false) {}

// The parts start together, before any update, so they read the same start state. Clearing
// finished_ lets Repeat run the group again.
void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (auto& p : parts_) p->startWithTarget(target);
    std::fill(finished_.begin(), finished_.end(), false);
}

void Spawn::stop() {
    for (std::size_t i = 0; i < parts_.size(); ++i)
        if (!finished_[i] && !parts_[i]->isStopped()) parts_[i]->stop();
    ActionInterval::stop();
}

void Spawn::update(float t) {
    updateAt(t >= 1.0f ? duration_ : std::max(0.0f, t) * duration_);
}

// With parts of 1 and 3 seconds, now = 2 gives the first its full 1 second, stops it and marks it
// finished, and shows the second at 2. The mark keeps a finished part from being updated again,
// which would call a CallFunc twice.
void Spawn::updateAt(double now) {
    for (std::size_t i = 0; i < parts_.size() && !stopped_; ++i) {
        if (finished_[i]) continue;
        double d = parts_[i]->durationSeconds();
        bool finishes = now >= d || now >= duration_;
        parts_[i]->updateAt(finishes ? d : now);
        if (finishes && !stopped_) {
            parts_[i]->stop();
            finished_[i] = true;
        }
    }
}

// ---- Repeat

RefPtr<Repeat> Repeat::create(RefPtr<FiniteTimeAction> action, unsigned times) {
    if (!action) action = DelayTime::create(0);
    return RefPtr<Repeat>(new Repeat(std::move(action), times));
}

Repeat::Repeat(RefPtr<FiniteTimeAction> action, unsigned times)
    : ActionInterval(action->durationSeconds() * times), inner_(std::move(action)), times_(times) {}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    round_ = 0;
    if (times_ > 0) inner_->startWithTarget(target);
}

void Repeat::stop() {
    if (round_ < times_ && !inner_->isStopped()) inner_->stop();
    ActionInterval::stop();
}

void Repeat::update(float t) {
    updateAt(t >= 1.0f ? duration_ : std::max(0.0f, t) * duration_);
}

// With an inner action of 2 seconds and 3 times, now = 5 finishes two rounds and shows the third
// at 1. A zero-length inner action makes duration_ 0, so the rounds all run in the first update.
void Repeat::updateAt(double now) {
    double d = inner_->durationSeconds();
    // Finish every round the time has passed, each exactly once, then show the current one.
    while (round_ < times_ && !stopped_ && (now >= duration_ || now >= (round_ + 1) * d)) {
        inner_->updateAt(d);
        if (stopped_) return;
        inner_->stop();
        if (++round_ < times_) inner_->startWithTarget(target_);
    }
    if (round_ < times_ && !stopped_) inner_->updateAt(now - round_ * d);
}

// ---- RepeatForever

RefPtr<RepeatForever> RepeatForever::create(RefPtr<FiniteTimeAction> action) {
    if (!action) action = DelayTime::create(0);
    return RefPtr<RepeatForever>(new RepeatForever(std::move(action)));
}

RepeatForever::RepeatForever(RefPtr<FiniteTimeAction> action) : inner_(std::move(action)) {}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    if (!inner_->isStopped()) inner_->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    if (std::isfinite(dt) && dt > 0) elapsed_ += dt;
    double d = inner_->durationSeconds();
    if (d <= 0) {
        // An instant round runs once per step; more would spin without time passing.
        inner_->updateAt(0);
        if (stopped_) return;
        inner_->stop();
        inner_->startWithTarget(target_);
        elapsed_ = 0;
        return;
    }
    int rounds = 0;
    while (elapsed_ >= d && !stopped_) {
        // Caps the rounds made up after a very long step. Whole rounds beyond the cap are dropped
        // and only the remainder is kept: 7.25 seconds left with a 1 second action becomes 0.25.
        if (++rounds > kMaxRoundsPerStep) {
            elapsed_ = std::fmod(elapsed_, d);
            break;
        }
        inner_->updateAt(d);
        if (stopped_) return;
        inner_->stop();
        inner_->startWithTarget(target_);
        // Carries the surplus into the next round: 2.5 seconds with a 2 second action leaves 0.5
        // for the update below.
        elapsed_ -= d;
    }
    if (!stopped_) inner_->updateAt(elapsed_);
}

// ---- EaseBackOut

RefPtr<EaseBackOut> EaseBackOut::create(RefPtr<FiniteTimeAction> action) {
    if (!action) action = DelayTime::create(0);
    return RefPtr<EaseBackOut>(new EaseBackOut(std::move(action)));
}

EaseBackOut::EaseBackOut(RefPtr<FiniteTimeAction> action)
    : ActionInterval(action->durationSeconds()), inner_(std::move(action)) {}

void EaseBackOut::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void EaseBackOut::stop() {
    if (!inner_->isStopped()) inner_->stop();
    ActionInterval::stop();
}

void EaseBackOut::update(float t) {
    if (t >= 1.0f) {
        inner_->update(1.0f);
        return;
    }
    constexpr float overshoot = 1.70158f;
    float u = t - 1;
    // The cubic is 0 at t = 0 and passes 1 on the way: t = 0.5 gives about 1.088, so a move from 0
    // to 100 is then at about 108.8 before it settles back.
    inner_->update(u * u * ((overshoot + 1) * u + overshoot) + 1);
}

// ---- instants

RefPtr<CallFunc> CallFunc::create(std::function<void()> fn) {
    RefPtr<CallFunc> a(new CallFunc());
    a->fn_ = std::move(fn);
    return a;
}

RefPtr<CallFuncN> CallFuncN::create(std::function<void(Node*)> fn) {
    RefPtr<CallFuncN> a(new CallFuncN());
    a->fnN_ = std::move(fn);
    return a;
}

// data is kept as a bare pointer and handed back to fn; nothing here frees it, so it has to stay
// valid until the call.
RefPtr<CallFuncND> CallFuncND::create(std::function<void(Node*, void*)> fn, void* data) {
    RefPtr<CallFuncND> a(new CallFuncND());
    a->fnND_ = std::move(fn);
    a->data_ = data;
    return a;
}

// Serves all three callback kinds: the first one that is set is called, and with none set nothing
// happens. It fires on every update, so it is up to the containers to complete a part just once
// per run.
void CallFunc::update(float) {
    // Hold the target and this action: the call may stop or remove either.
    RefPtr<Node> keepTarget(target_);
    RefPtr<CallFunc> keepSelf(this);
    if (fn_)
        fn_();
    else if (fnN_)
        fnN_(target_);
    else if (fnND_)
        fnND_(target_, data_);
}

RefPtr<Show> Show::create() {
    return makeRef<Show>();
}
void Show::update(float) {
    target_->setVisible(true);
}

RefPtr<Hide> Hide::create() {
    return makeRef<Hide>();
}
void Hide::update(float) {
    target_->setVisible(false);
}

RefPtr<Place> Place::create(Vec2 position) {
    return RefPtr<Place>(new Place(position));
}
// Takes effect in full at the first update, so a MoveBy after it in a Sequence starts from
// position_.
void Place::update(float) {
    target_->setPosition(position_);
}

} // namespace engine
