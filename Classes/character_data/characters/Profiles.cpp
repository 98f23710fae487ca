/*
 * Holds the four salon characters as compile-time tables and hands them out by number through
 * profile(). The tables build on one another: placements form pages, pages form a boys' and a
 * girls' list, and a CharacterProfile points by span at one page list and one row of accessory
 * slots. Characters 1 and 2 share a page list, as do 3 and 4, so an edit to a page reaches at
 * least two characters. Face and outfit images come from startLook(), which is evaluated while
 * compiling, so no set-up call is needed before the first lookup.
 */
#include "characters/Profiles.h"

#include "characters/StartLook.h"

#include <array>

namespace vellora::characters {
namespace {

using T = TrayItem;

// Pages shared by all four characters: face care, washing and the styling tools.
constexpr TrayPlacement kFaceCarePage[] = {
    {T::Towel, {512, 61}},       {T::ShowerHead, {672, 1200}}, {T::Mask1, {116, 91}},
    {T::Mask1Brush, {199, 120}}, {T::Mask2, {352, 122}},       {T::Mask2Brush, {437, 149}},
    {T::Napkin, {678, 124}},
};
// A position belongs to the page and not to the tool: the towel sits at (659, 80) here, at (512,
// 61) on the face-care page and at (655, 100) on the shaving page. The shower head's y of 1200
// puts its centre 176 units above the top of the 1024-unit design space on the three pages that
// list it.
constexpr TrayPlacement kWashingPage[] = {
    {T::ShowerHead, {672, 1200}}, {T::Towel, {659, 80}}, {T::Shampoo, {77, 124}},
    {T::HairOil, {238, 118}},     {T::Comb, {442, 57}},
};
// The tools are staggered to fit: the straightener and the trimmer share y 43, with the scissors
// 87 units above the first and the curler 104 above the second. Check those gaps when moving one
// of them or changing its picture.
constexpr TrayPlacement kStylingPage[] = {
    {T::Trimmer, {399, 43}}, {T::Curler, {425, 147}},   {T::Straightener, {140, 43}},
    {T::Dryer, {656, 105}},  {T::Scissors, {142, 130}},
};
// The colour page also holds the room's extras: the backdrop button left of the bottle, the
// camera right of it.
constexpr TrayPlacement kColourPage[] = {
    {T::BackdropButton, {190, 112}}, {T::ColourBottle, {385, 120}}, {T::CameraButtons, {580, 112}}};

// The boys also shave.
constexpr TrayPlacement kShavingPage[] = {
    {T::ShowerHead, {672, 1200}}, {T::Foam, {89, 163}}, {T::Razor, {350, 73}}, {T::Towel, {655, 100}}};
// The empty braces give EditButtons a zero position that is only a filler; the real places of the
// six buttons are in kEditButtons.
constexpr TrayPlacement kBoyDressUp1[] = {
    {T::CapButton, {200, 105}}, {T::ShirtButton, {530, 105}}, {T::EditButtons, {}}};
// Tray order is independent of slot order: the scarf comes before the glasses here, while
// kBoySlots lists Glasses before Neck. Between them the two dress-up pages carry one button for
// each of the four boy slots, so a new slot needs a button on one of them as well.
constexpr TrayPlacement kBoyDressUp2[] = {
    {T::ScarfButton, {200, 105}}, {T::GlassesButton, {530, 105}}, {T::EditButtons, {}}};
// Order sets the page numbers, counted from 1: shaving is page 4, colour page 5 and dress-up pages
// 6 and 7. The boys' firstDressUpPage of 6 repeats this by hand, so a page added before the
// dress-up pair must raise it too. The colour page is shared, which is why character 1 lists
// CameraButtons although its hasCameraButtons is false.
constexpr TrayPage kBoyPages[] = {{kFaceCarePage}, {kWashingPage}, {kStylingPage}, {kShavingPage},
                                  {kColourPage},   {kBoyDressUp1}, {kBoyDressUp2}};

// Three buttons share the row here instead of the boys' two, spaced 220 units apart at x 180, 400
// and 620. The scarf button moves to this first page to leave room for the hairband and earrings
// on the second.
constexpr TrayPlacement kGirlDressUp1[] = {{T::CapButton, {180, 105}},
                                           {T::ShirtButton, {400, 105}},
                                           {T::ScarfButton, {620, 105}},
                                           {T::EditButtons, {}}};
// EditButtons is repeated because a page shows what its own list names; both dress-up pages need
// the entry.
constexpr TrayPlacement kGirlDressUp2[] = {{T::GlassesButton, {180, 105}},
                                           {T::HairbandButton, {400, 105}},
                                           {T::EarringsButton, {620, 105}},
                                           {T::EditButtons, {}}};
// Without a shaving page everything after styling comes one page earlier: colour is page 4 and
// dress-up pages 5 and 6, matching the girls' firstDressUpPage of 5. Page 5 is therefore a
// dress-up page for characters 3 and 4 but the colour page for 1 and 2, so code should ask
// isDressUpPage() and not compare with a fixed number. That test covers two consecutive pages, so
// the pair has to stay together.
constexpr TrayPage kGirlPages[] = {{kFaceCarePage}, {kWashingPage},  {kStylingPage},
                                   {kColourPage},   {kGirlDressUp1}, {kGirlDressUp2}};

// Parking spots lie far outside the 768 x 1024 design space, so an accessory that is built but not
// yet worn is out of sight. They go into startRaw and are used unscaled.
constexpr engine::Vec2 kCapPark{1000000, 10000000};
constexpr engine::Vec2 kGlassesPark{10000000, 1000000};
// Also the starting spot of the girls' hairband and earrings, so a change here moves three kinds
// of accessory.
constexpr engine::Vec2 kNeckPark{1000000, 1000000};

// clang-format off
constexpr AccessorySlot kBoySlots[2][4] = {
    {
        {SlotKind::Cap, "capSprite", "capIndex", "capButton", "Btn_Cap.png", "character1_cap_%d.png",
         "character1_cap_1.png", "character1_cap_0.png", 14, 0, {381, 745}, kCapPark, 1003, 30, false, true},
        {SlotKind::Shirt, "shirtSprite", "shirtIndex", "shirtButton", "Btn_Shirt.png", "character1_shirt_%d.png",
         startLook(1).outfit, nullptr, 14, 1, {377, 141}, {377, 141}, 1001, 0, true, false},
        {SlotKind::Glasses, "glassesSprite", "glassesIndex", "glassesButton", "Btn_Glass.png",
         "character1_gogals_%d.png", "character1_gogals_1.png", "character1_gogals_0.png", 14, 0, {384, 488},
         kGlassesPark, 1004, 30, false, true},
        {SlotKind::Neck, "neckSprite", "neckIndex", "scarfButton", "Btn_Scarf.png", "character1_locket_%d.png",
         "character1_locket_1.png", "character1_locket_0.png", 14, 0, {384, 198}, kNeckPark, 1002, 1, false, true},
    },
    {
        {SlotKind::Cap, "capSprite", "capIndex", "capButton", "Btn_Cap.png", "character1_cap_%d.png",
         "character2_boy_cap_1.png", "character1_cap_0.png", 14, 0, {381, 745}, kCapPark, 1003, 30, false, true},
        {SlotKind::Shirt, "shirtSprite", "shirtIndex", "shirtButton", "Btn_Shirt.png", "character1_shirt_%d.png",
         startLook(2).outfit, nullptr, 14, 1, {377, 141}, {377, 141}, 1001, 0, true, false},
        {SlotKind::Glasses, "glassesSprite", "glassesIndex", "glassesButton", "Btn_Glass.png",
         "character1_gogals_%d.png", "character2_boy_goggles_1.png", "character1_gogals_0.png", 14, 0, {384, 488},
         kGlassesPark, 1004, 30, false, true},
        {SlotKind::Neck, "neckSprite", "neckIndex", "scarfButton", "Btn_Scarf.png", "character1_locket_%d.png",
         "character1_locket_1.png", "character1_locket_0.png", 14, 0, {384, 198}, kNeckPark, 1002, 1, false, true},
    },
};

// Row 0 is character 3 and row 1 character 4. After the image names the values run cycleLimit,
// cycleWrap, home, startRaw, tag, z, startsShown, editable; being positional, they must keep the
// field order of AccessorySlot. The size of 6 is fixed, so a shorter row would be filled up with
// zeroed slots that the profile's span still covers. Image names do not always follow the
// character: character 3 wears the character4 dresses, and character 4 takes several empty images
// from character 3. The home positions repeat those in FaceLayout.h, so change both together. The
// dress has no empty image and wraps to 1, which skips number 0, and its startRaw equals its home
// because it is worn from the start.
constexpr AccessorySlot kGirlSlots[2][6] = {
    {
        {SlotKind::Cap, "capSprite", "capIndex", "capButton", "Btn_Cap.png", "character3_girl_cap_%d.png",
         "character3_girl_cap_1.png", "character3_girl_cap_0.png", 14, 0, {386, 688}, kCapPark, 1003, 1, false, true},
        {SlotKind::Shirt, "shirtSprite", "shirtIndex", "shirtButton", "Btn_Shirt.png", "character4_girl_dress_%d.png",
         startLook(3).outfit, nullptr, 14, 1, {366, 148}, {366, 148}, 1001, 0, true, false},
        {SlotKind::Glasses, "glassesSprite", "glassesIndex", "glassesButton", "Btn_Glass.png",
         "character3_girl_goggles_%d.png", "character3_girl_goggles_1.png", "character3_girl_goggles_0.png", 14, 0,
         {378, 507}, kGlassesPark, 1004, 1, false, true},
        {SlotKind::Neck, "neckSprite", "neckIndex", "scarfButton", "Btn_Scarf.png", "character3_girl_nacklash_%d.png",
         "character3_girl_nacklash_1.png", "character3_girl_nacklash_0.png", 18, 0, {380, 191}, kNeckPark, 1002, 1,
         false, true},
        {SlotKind::Hairband, "hairbandSprite", "hairbandIndex", "hairbandButton", "Btn_hairbend.png",
         "character3_girl_hairband_%d.png", "character3_girl_hairband_2.png", "character3_girl_hairband_0.png", 14, 0,
         {381, 674}, kNeckPark, 1005, 30, false, true},
        {SlotKind::Earrings, "earringSprite", "earringIndex", "earringsButton", "Btn_earrings.png",
         "character3_girl_earing_%d.png", "character3_girl_earing_1.png", nullptr, 14, 0, {383, 364}, kNeckPark, 1006,
         0, false, false},
    },
    {
        {SlotKind::Cap, "capSprite", "capIndex", "capButton", "Btn_Cap.png", "character4_girl_cap_%d.png",
         "character4_girl_cap_1.png", "character3_girl_cap_0.png", 14, 0, {377, 732}, kCapPark, 1003, 1, false, true},
        {SlotKind::Shirt, "shirtSprite", "shirtIndex", "shirtButton", "Btn_Shirt.png", "character4_girl_dress_%d.png",
         startLook(4).outfit, nullptr, 14, 1, {366, 148}, {366, 148}, 1001, 0, true, false},
        {SlotKind::Glasses, "glassesSprite", "glassesIndex", "glassesButton", "Btn_Glass.png",
         "character4_girl_gogles_%d.png", "character4_girl_gogles_1.png", "character3_girl_goggles_0.png", 14, 0,
         {373, 510}, kGlassesPark, 1004, 1, false, true},
        {SlotKind::Neck, "neckSprite", "neckIndex", "scarfButton", "Btn_Scarf.png", "character4_girl_nacklash_%d.png",
         "character4_girl_nacklash_1.png", "character3_girl_nacklash_0.png", 17, 0, {378, 203}, kNeckPark, 1002, 1,
         false, true},
        {SlotKind::Hairband, "hairbandSprite", "hairbandIndex", "hairbandButton", "Btn_hairbend.png",
         "character4_girl_hairband_%d.png", "character4_girl_hairband_2.png", "character3_girl_hairband_0.png", 14, 0,
         {372, 620}, kNeckPark, 1005, 30, false, true},
        {SlotKind::Earrings, "earringSprite", "earringIndex", "earringsButton", "Btn_earrings.png",
         "character4_girl_earing_%d.png", "character4_girl_earing_1.png", nullptr, 14, 0, {382, 360}, kNeckPark, 1006,
         0, false, false},
    },
};
// clang-format on

constexpr CharacterProfile kProfiles[] = {
    {
        .number = 1,
        .analyticsName = "Vellora_Playarea1",
        .bodyImage = "character1_body.png",
        .faceImage = startLook(1).face,
        .dirtMask1 = {"character1_dirtymask1.png", {381, 510}},
        .dirtMask2 = {"character1_dirtymask2.png", {381, 510}},
        .faceMask = {"character1_mask2.png", {397, 515}},
        .eyeImage = "eye_left_right.png",
        .leftEye = {281, 491},
        .rightEye = {485, 491},
        .blink = {"character1_normal_eye1.png", {384, 508}},
        .headZone = {"character1_hair1.png", {389, 620}},
        .noseDrop = {386, 387},
        .napkinTarget = {386, 377},
        .touchShield = {678, 230},
        .mask1Image = "character1_mask2.png",
        .mask2Image = "character1_mask1.png",
        .pages = kBoyPages,
        .firstDressUpPage = 6,
        .slots = kBoySlots[0],
        .reactions = {{"character1_normal_eye1.png", "character1_normal_eye2.png"},
                      0.6f,
                      {nullptr, nullptr},
                      {"character1_happy_1.png", "character1_happy_2.png"},
                      {"character1_sad_1.png", "character1_sad_2.png"},
                      {"character1_weared_1.png", "character1_weared_2.png"},
                      {"character1_dryer_1.png", "character1_dryer_2.png"}},
        .dropDownReachable = false,
        .resetsI5Height = true,
        .hasCameraButtons = false,
        .showerWashesFoam = true,
        .razorWipesFoam = true,
        .trimmerParksSettings = true,
        .backdropMakesHappy = false,
        .cameraHidesBothArrows = true,
        .cameraFixedPrintScale = false,
    },
    {
        .number = 2,
        .analyticsName = "Vellora_Playarea2",
        .bodyImage = "character2_body.png",
        .faceImage = startLook(2).face,
        .dirtMask1 = {"character2_normal1_dirtymask.png", {381, 510}},
        .dirtMask2 = {"character2_normal1_pimple.png", {381, 510}},
        .faceMask = {"character2_normal1_mask2.png", {387, 503}},
        .eyeImage = "eye_left_right.png",
        .leftEye = {281, 491},
        .rightEye = {485, 491},
        .blink = {"character2_eye_normal1.png", {384, 508}},
        .headZone = {"character1_hair1.png", {388, 614}},
        .noseDrop = {386, 417},
        .napkinTarget = {386, 407},
        .touchShield = {680, 230},
        .mask1Image = "character2_normal1_mask2.png",
        .mask2Image = "character2_normal1_mask.png",
        .pages = kBoyPages,
        .firstDressUpPage = 6,
        .slots = kBoySlots[1],
        .reactions = {{"character2_eye_normal1.png", "character2_eye_normal2.png"},
                      0.6f,
                      {nullptr, nullptr},
                      {"character2_happy1.png", "character2_happy2.png"},
                      {"character2_sad1.png", "character2_sad2.png"},
                      {"character2_weared1.png", "character2_weared2.png"},
                      {"character2_dryer1.png", "character2_dryer2.png"}},
        .dropDownReachable = false,
        .resetsI5Height = true,
        .hasCameraButtons = true,
        .showerWashesFoam = true,
        .razorWipesFoam = true,
        .trimmerParksSettings = true,
        .backdropMakesHappy = true,
        .cameraHidesBothArrows = true,
        .cameraFixedPrintScale = false,
    },
    {
        .number = 3,
        .analyticsName = "Vellora_Playarea3",
        .bodyImage = "character3_body.png",
        .faceImage = startLook(3).face,
        .dirtMask1 = {"character3_normal1_dirtyMask.png", {381, 510}},
        .dirtMask2 = {"character3_normal1_pimple.png", {381, 510}},
        .faceMask = {"character3_normal1_mask2.png", {382, 508}},
        .eyeImage = "character3_eye_leftside.png",
        .leftEye = {288, 500},
        .rightEye = {475, 500},
        .blink = {"normal3-eyeclose1.png", {383, 509}},
        .headZone = {"character1_hair1.png", {384, 633}},
        .noseDrop = {378, 397},
        .napkinTarget = {378, 387},
        .touchShield = {678, 230},
        .mask1Image = "character3_normal1_mask2.png",
        .mask2Image = "character3_normal1_mask.png",
        .pages = kGirlPages,
        .firstDressUpPage = 5,
        .slots = kGirlSlots[0],
        .reactions = {{"normal3-eyeclose1.png", "normal3-eyeclose2.png"},
                      1.0f,
                      {"character3_normal1.png", "character3_normal2.png"},
                      {"character3_happy1.png", "character3_happy2.png"},
                      {"character3_sad1.png", "character3_sad2.png"},
                      {"character3_Weird1.png", "character3_Weird2.png"},
                      {"character3_blow1.png", "character3_blow2.png"}},
        .dropDownReachable = true,
        .resetsI5Height = false,
        .hasCameraButtons = true,
        .showerWashesFoam = false,
        .razorWipesFoam = false,
        .trimmerParksSettings = true,
        .backdropMakesHappy = false,
        .cameraHidesBothArrows = false,
        .cameraFixedPrintScale = false,
    },
    {
        .number = 4,
        .analyticsName = "Vellora_Playarea4",
        .bodyImage = "character4_body.png",
        .faceImage = startLook(4).face,
        .dirtMask1 = {"character4_normal1_dirtymask.png", {381, 507}},
        .dirtMask2 = {"character4_normal1_pimple.png", {381, 507}},
        .faceMask = {"character4_normal1_mask_2.png", {381, 507}},
        .eyeImage = "character4_eye_rightside.png",
        .leftEye = {295, 490},
        .rightEye = {466, 490},
        .blink = {"character4_normal1_eyeclose.png", {383, 509}},
        .headZone = {"character4_hair1.png", {390, 639}},
        .noseDrop = {379, 382},
        .napkinTarget = {379, 372},
        .touchShield = {678, 230},
        .mask1Image = "character4_normal1_mask_2.png",
        .mask2Image = "character4_normal1_mask.png",
        .pages = kGirlPages,
        .firstDressUpPage = 5,
        .slots = kGirlSlots[1],
        .reactions = {{"character4_normal1_eyeclose.png", "character4_normal2_eyeclose.png"},
                      1.0f,
                      {"character4_normal1.png", "character4_normal2.png"},
                      {"character4_happy1.png", "character4_happy2.png"},
                      {"character4_sad1.png", "character4_sad2.png"},
                      {"character4_Weird1.png", "character4_Weird2.png"},
                      {"character4_blow1.png", "character4_blow2.png"}},
        .dropDownReachable = true,
        .resetsI5Height = false,
        .hasCameraButtons = true,
        .showerWashesFoam = false,
        .razorWipesFoam = false,
        .trimmerParksSettings = false,
        .backdropMakesHappy = false,
        .cameraHidesBothArrows = false,
        .cameraFixedPrintScale = true,
    },
};

// Two columns frame the character: delete and reset at x 60, the rotate and zoom buttons at x 705,
// with 150 units between neighbours in a column. The order of the entries is the order in which
// the scene builds the buttons, so sorting them would change that as well.
constexpr EditButton kEditButtons[] = {
    {"deleteButton", "DressUp_delete.png", {60, 600}},
    {"resetButton", "DressUp_reset.png", {60, 750}},
    {"rotateLeftButton", "DressUp_rotateleft.png", {705, 800}},
    {"rotateRightButton", "DressUp_rotateright.png", {705, 650}},
    {"zoomInButton", "DressUp_zoomin.png", {705, 500}},
    {"zoomOutButton", "DressUp_zoomout.png", {705, 350}},
};

} // namespace

// The number is checked before it becomes an index: 3 reads kProfiles[2], while 0, -1 or 5 falls
// back to character 1 instead of reading outside the table. The result refers to the static table,
// so callers may keep the reference and need not copy the profile.
const CharacterProfile& profile(int character) {
    // Taken from the table, so a fifth profile is accepted here without an edit. playareaScene()
    // in Screens.cpp and faceLayout() have their own limit of 4 and would need to grow with it.
    constexpr int count = static_cast<int>(std::size(kProfiles));
    if (character < 1 || character > count) character = 1;
    // Position in the table decides which profile is returned, and the number field is not
    // compared. Entries must therefore stay in the order 1, 2, 3, 4, or hair(), which looks up by
    // that field, would describe a different character than the one asked for.
    return kProfiles[character - 1];
}

// The array turns into a span without a copy, and its length follows the table, so callers should
// loop over the span and not count to six.
std::span<const EditButton> editButtons() {
    return kEditButtons;
}

} // namespace vellora::characters
