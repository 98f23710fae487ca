/*
 * Two constant tables drive the salon tools: one row per tool ties its button to the flags a pick
 * sets, and a second list ties flags to touch-down sounds. Flags are stored as pointers to members
 * of TrayPart, so the rows hold no state and are applied to whichever state object the caller has.
 * The sound rows use small functions instead, because the shower and spray flags live outside
 * TrayPart. Row order matters in both tables: it is the build order in one and the priority in the
 * other.
 */
#include "playarea/ToolTable.h"

#include "playarea/PlayareaState.h"

namespace vellora::playarea {
namespace {

using S = TrayPart;
using T = characters::TrayItem;

// clang-format off
constexpr ToolSpec kTools[] = {
    {ToolId::Towel, "towel", "Btn_Towel.png", "TowelAction", &S::towelSelected, nullptr, PickExtra::None, T::Towel, true},
    {ToolId::Mask1, "mask1", "Btn_Mask1.png", "Mask1Action", &S::mask1Selected, nullptr, PickExtra::Mask1, T::Mask1, false},
    {ToolId::Mask2, "mask2", "Btn_Mask2.png", "Mask2Action", &S::mask2Selected, nullptr, PickExtra::Mask2, T::Mask2, false},
    {ToolId::Napkin, "napkin", "Btn_Papernapkiin.png", "PaperNapkinAction", &S::napkinSelected, nullptr, PickExtra::Napkin, T::Napkin, false},
    {ToolId::Comb, "comb", "Btn_Comb.png", "CombAction", &S::combSelected, &S::combMode, PickExtra::None, T::Comb, false},
    {ToolId::HairOil, "hairOil", "Btn_Hairoil.png", "HairoilAction", &S::hairOilSelected, &S::hairOilMode, PickExtra::None, T::HairOil, false},
    {ToolId::Shampoo, "shampoo", "Btn_Shampoo.png", "ShampooAction", &S::shampooSelected, nullptr, PickExtra::None, T::Shampoo, false},
    {ToolId::Scissors, "scissors", "Btn_Sciccer.png", "SciccersAction", &S::scissorsSelected, &S::scissorsMode, PickExtra::None, T::Scissors, false},
    {ToolId::Trimmer, "trimmer", "Btn_Trimmer.png", "TrimmerAction", &S::trimmerSelected, &S::trimmerMode, PickExtra::None, T::Trimmer, false},
    {ToolId::Curler, "curler", "Btn_Curly.png", "CurlyAction", &S::curlerSelected, &S::curlerMode, PickExtra::StyleFrames, T::Curler, false},
    {ToolId::Straightener, "straightener", "Btn_Strightner.png", "StraightnerAction", &S::straightenerSelected, &S::straightenerMode, PickExtra::StyleFrames, T::Straightener, false},
    {ToolId::Dryer, "dryer", "Btn_Dryer.png", "HairDryerAction", &S::dryerSelected, &S::dryerMode, PickExtra::None, T::Dryer, false},
    {ToolId::Razor, "razor", "Btn_Razer.png", "RazerAction", &S::razorSelected, &S::razorMode, PickExtra::None, T::Razor, false},
    {ToolId::Foam, "foam", "Btn_Fom.png", "ShavingFormAction", &S::foamSelected, nullptr, PickExtra::HappyFace, T::Foam, false},
};

// The first flag that is set decides what plays while the finger is down. The comb is silent.
constexpr ToolSound kSounds[] = {
    {[](const PlayareaState& s) { return s.washing.showerOn; }, "Shower.m4a", true},
    {[](const PlayareaState& s) { return s.tray.towelSelected; }, "masksound.mp3", true},
    {[](const PlayareaState& s) { return s.tray.mask1Selected; }, "masksound.mp3", true},
    {[](const PlayareaState& s) { return s.tray.mask2Selected; }, "masksound.mp3", true},
    {[](const PlayareaState& s) { return s.tray.napkinSelected; }, "masksound.mp3", true},
    {[](const PlayareaState& s) { return s.tray.shampooSelected; }, "shampoo.mp3", true},
    {[](const PlayareaState& s) { return s.tray.hairOilSelected; }, "HairGrowth.m4a", true},
    {[](const PlayareaState& s) { return s.tray.curlerSelected; }, "hair_curly.mp3", true},
    {[](const PlayareaState& s) { return s.tray.straightenerSelected; }, "hair_curly.mp3", true},
    {[](const PlayareaState& s) { return s.tray.trimmerSelected; }, "Trimmer.mp3", true},
    {[](const PlayareaState& s) { return s.tray.dryerSelected; }, "HairDryer.m4a", true},
    {[](const PlayareaState& s) { return s.tray.scissorsSelected; }, "Scissor.m4a", true},
    {[](const PlayareaState& s) { return s.palette.sprayOn; }, "spray.mp3", true},
    {[](const PlayareaState& s) { return s.tray.razorSelected; }, "Razzer_Hair.mp3", false},
    {[](const PlayareaState& s) { return s.tray.foamSelected; }, "Shaving_Fom.mp3", true},
};
// clang-format on

} // namespace

// The span views static constant data, so callers may keep it, and pointers to its rows, for as
// long as the program runs.
std::span<const ToolSpec> toolsInBuildOrder() {
    return kTools;
}

// Searches by id because the rows stand in build order, not in enum order: Scissors has the enum
// value 4 but sits in row 7, while row 4 is the comb. Indexing the table with the id would return
// the wrong tool.
const ToolSpec& tool(ToolId id) {
    for (const ToolSpec& t : kTools)
        if (t.id == id) return t;
    // Each id of the enum has a row, so this is reached only by a value outside it; the towel row
    // then gives the reference something to refer to.
    return kTools[0];
}

// Order is priority: with showerOn and towelSelected both set, a first-match walk ends at
// Shower.m4a. A tool without a row, such as the comb, yields no match.
std::span<const ToolSound> toolSounds() {
    return kSounds;
}

} // namespace vellora::playarea
