/*
 * Keeps one constant row per salon tool and answers three lookups over it: the whole table, a row
 * by id, and the row whose flag is set in the play state. Flags and modes are stored as pointers
 * to members of TrayPart, so a caller sets or clears them through the row without naming the tool.
 * Nothing here changes state.
 */
#include "playarea/ToolTable.h"

#include "playarea/PlayareaState.h"

namespace vellora::playarea {
namespace {

using S = TrayPart;
using T = characters::TrayItem;

// Held against the hair: blades and irons are drawn pointing right, bottles with the spout on top.
constexpr Grip kNotHeld{false, {0.5f, 0.5f}, 0, false};
// The follower flips the anchor along with the picture: 0.97 becomes 1 - 0.97 = 0.03, so the tips
// lie near the left edge and the 40 degree clockwise turn lifts them.
constexpr Grip kPointsRight{true, {0.97f, 0.5f}, 40, true};
constexpr Grip kIron{true, {0.93f, 0.5f}, 35, true};
// Shares the colour bottle's grip, so a change to kSprayGrip turns the oil, shampoo and foam
// bottles too.
constexpr Grip kSpoutUp = kSprayGrip;
constexpr Grip kRazor{true, {0.9f, 0.55f}, 40, true};
constexpr Grip kCombTeeth{true, {0.3f, 0.1f}, -15, false}; // the teeth along the hair, a little tilted
constexpr Grip kNozzle{true, {0.97f, 0.7f}, 20, true};     // blows up and to the left, the handle below
constexpr ToolSound kCloth{"masksound.mp3", true};
constexpr ToolSound kIronHiss{"hair_curly.mp3", true};
constexpr ToolSound kSilent{nullptr, false};

// clang-format off
constexpr ToolSpec kTools[] = {
    {ToolId::Towel, "towel", "Btn_Towel.png", "TowelAction", &S::towelSelected, nullptr, PickExtra::None, T::Towel, true, kCloth, kNotHeld},
    {ToolId::Mask1, "mask1", "Btn_Mask1.png", "Mask1Action", &S::mask1Selected, nullptr, PickExtra::Mask1, T::Mask1, false, kCloth, kNotHeld},
    {ToolId::Mask2, "mask2", "Btn_Mask2.png", "Mask2Action", &S::mask2Selected, nullptr, PickExtra::Mask2, T::Mask2, false, kCloth, kNotHeld},
    {ToolId::Napkin, "napkin", "Btn_Papernapkiin.png", "PaperNapkinAction", &S::napkinSelected, nullptr, PickExtra::Napkin, T::Napkin, false, kCloth, kNotHeld},
    {ToolId::Comb, "comb", "Btn_Comb.png", "CombAction", &S::combSelected, &S::combMode, PickExtra::None, T::Comb, false, kSilent, kCombTeeth},
    {ToolId::HairOil, "hairOil", "Btn_Hairoil.png", "HairoilAction", &S::hairOilSelected, &S::hairOilMode, PickExtra::None, T::HairOil, false, {"HairGrowth.m4a", true}, kSpoutUp},
    {ToolId::Shampoo, "shampoo", "Btn_Shampoo.png", "ShampooAction", &S::shampooSelected, nullptr, PickExtra::None, T::Shampoo, false, {"shampoo.mp3", true}, kSpoutUp},
    {ToolId::Scissors, "scissors", "Btn_Sciccer.png", "SciccersAction", &S::scissorsSelected, &S::scissorsMode, PickExtra::None, T::Scissors, false, {"Scissor.m4a", true}, kPointsRight},
    {ToolId::Trimmer, "trimmer", "Btn_Trimmer.png", "TrimmerAction", &S::trimmerSelected, &S::trimmerMode, PickExtra::None, T::Trimmer, false, {"Trimmer.mp3", true}, kPointsRight},
    {ToolId::Curler, "curler", "Btn_Curly.png", "CurlyAction", &S::curlerSelected, &S::curlerMode, PickExtra::StyleFrames, T::Curler, false, kIronHiss, kIron},
    {ToolId::Straightener, "straightener", "Btn_Strightner.png", "StraightnerAction", &S::straightenerSelected, &S::straightenerMode, PickExtra::StyleFrames, T::Straightener, false, kIronHiss, kIron},
    {ToolId::Dryer, "dryer", "Btn_Dryer.png", "HairDryerAction", &S::dryerSelected, &S::dryerMode, PickExtra::None, T::Dryer, false, {"HairDryer.m4a", true}, kNozzle},
    {ToolId::Razor, "razor", "Btn_Razer.png", "RazerAction", &S::razorSelected, &S::razorMode, PickExtra::None, T::Razor, false, {"Razzer_Hair.mp3", false}, kRazor},
    {ToolId::Foam, "foam", "Btn_Fom.png", "ShavingFormAction", &S::foamSelected, nullptr, PickExtra::HappyFace, T::Foam, false, {"Shaving_Fom.mp3", true}, kSpoutUp},
};
// clang-format on

} // namespace

// Row order is not ToolId order: the comb is row 4 here but has id 5. Index the tray's tools by a
// row's id, not by its position.
std::span<const ToolSpec> toolsInBuildOrder() {
    return kTools;
}

// An id without a row yields the first row, the towel, so the reference is valid for any argument.
const ToolSpec& tool(ToolId id) {
    for (const ToolSpec& t : kTools)
        if (t.id == id) return t;
    return kTools[0];
}

// Null lets the sound and hand lookups go on to the colour spray, which has no row here.
const ToolSpec* pickedTool(const PlayareaState& st) {
    for (const ToolSpec& t : kTools)
        if (st.tray.*t.selected) return &t;
    return nullptr;
}

} // namespace vellora::playarea
