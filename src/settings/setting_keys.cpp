/*
 * Defines the single table that both saving and opening walk, in its order. Each row gives the
 * section and key name, the type and default of the value, the shared-state member it mirrors, the
 * window control it maps to, and how it is saved and opened. Saving picks the member or the
 * control by savedFrom; opening applies the read value by openedInto. COMMON holds the work mode
 * alone, CMU the analysis settings, and LAMP the lamp levels and delays. Opening sets controls in
 * row order, so moving a row changes the order in which their change handlers run.
 */
#include "settings/setting_keys.h"

namespace tessarine {

namespace {

using S = SharedState;
using T = SettingType;
using RG = RadioGroupId;
using C = CheckBoxId;
using E = SpinEditId;
using TB = TrackBarId;
using CE = ChannelEditId;
using LB = LevelTrackBarId;
using enum ChannelEdit;
using enum Channel;
// FromVariable rows write the shared-state member. FromControl rows write what the control shows;
// none of them has a track bar, since track bars write nothing on save.
constexpr auto FromVariable = SavedFrom::Variable;
constexpr auto FromControl = SavedFrom::Control;
// Used only by the work-mode row. The value is stored, and the window applies the mode only when
// it is 0..4.
constexpr auto Mode = OpenedInto::WorkModeAndLayout;
// ControlOnly rows are exactly the rows with no member: two radio groups and two check boxes,
// which take the read value directly.
constexpr auto ControlOnly = OpenedInto::Control;
// The member is stored first at its width, and then the control is set from the stored value. A
// float member such as DecayDelay therefore hands its control the float-narrowed number.
constexpr auto Both = OpenedInto::VariableThenControl;
// Only the overload row uses this. Its default of 90 is a percentage: tbPer is set to 90, then
// OverloadLevel = 90 * 255 / 100 = 229.5, which rounds half to even to 230.
constexpr auto Overload = OpenedInto::ControlThenOverloadLevel;
// Fills the variable of control-only rows and the control of the work-mode row. A monostate
// variable stores nothing, and a monostate control is left untouched.
constexpr std::monostate None{};

}  // namespace

// Channel letters and the words min and max are Latin; every other letter is Cyrillic.
const std::array<SettingKey, 37> SettingKeys{{
    {SectionCommon, "Режим работы", T::Integer, 0, &S::WorkMode, None, FromVariable, Mode},

    {SectionCmu, "Тип графика", T::Integer, 0, None, RG::rgTip, FromControl, ControlOnly},
    {SectionCmu, "Тип усреднения", T::Integer, 0, None, RG::rgUsred, FromControl, ControlOnly},
    {SectionCmu, "Задержка спада", T::Float, 5.0, &S::DecayDelay, E::seZ, FromVariable, Both},
    {SectionCmu, "Вкл. задержка спада", T::Boolean, 1, None, C::cbZ, FromControl, ControlOnly},
    {SectionCmu, "Ограничение шума R", T::Float, 0.0, &S::NoiseR, CE{seNoise, R}, FromVariable, Both},
    {SectionCmu, "Ограничение шума Y", T::Float, 0.0, &S::NoiseY, CE{seNoise, Y}, FromVariable, Both},
    {SectionCmu, "Ограничение шума G", T::Float, 0.0, &S::NoiseG, CE{seNoise, G}, FromVariable, Both},
    {SectionCmu, "Ограничение шума B", T::Float, 0.0, &S::NoiseB, CE{seNoise, B}, FromVariable, Both},
    {SectionCmu, "Усиление R", T::Float, 200.0, &S::GainR, CE{b, R}, FromVariable, Both},
    {SectionCmu, "Усиление Y", T::Float, 50.0, &S::GainY, CE{b, Y}, FromVariable, Both},
    {SectionCmu, "Усиление G", T::Float, 50.0, &S::GainG, CE{b, G}, FromVariable, Both},
    {SectionCmu, "Усиление B", T::Float, 50.0, &S::GainB, CE{b, B}, FromVariable, Both},
    {SectionCmu, "Частота min R", T::Float, 43.0, &S::FreqMinR, CE{seMin, R}, FromVariable, Both},
    {SectionCmu, "Частота max R", T::Float, 129.0, &S::FreqMaxR, CE{seMax, R}, FromVariable, Both},
    {SectionCmu, "Частота min Y", T::Float, 150.5, &S::FreqMinY, CE{seMin, Y}, FromVariable, Both},
    {SectionCmu, "Частота max Y", T::Float, 301.0, &S::FreqMaxY, CE{seMax, Y}, FromVariable, Both},
    {SectionCmu, "Частота min G", T::Float, 387.0, &S::FreqMinG, CE{seMin, G}, FromVariable, Both},
    {SectionCmu, "Частота max G", T::Float, 1505.0, &S::FreqMaxG, CE{seMax, G}, FromVariable, Both},
    {SectionCmu, "Частота min B", T::Float, 1548.0, &S::FreqMinB, CE{seMin, B}, FromVariable, Both},
    {SectionCmu, "Частота max B", T::Float, 10320.0, &S::FreqMaxB, CE{seMax, B}, FromVariable, Both},
    {SectionCmu, "Задержка включения фона", T::Integer, 2000, &S::BackDelay, E::tbZadF, FromVariable, Both},
    {SectionCmu, "Фон R", T::Integer, 150, &S::BackR, CE{seF, R}, FromVariable, Both},
    {SectionCmu, "Фон Y", T::Integer, 0, &S::BackY, CE{seF, Y}, FromVariable, Both},
    {SectionCmu, "Фон G", T::Integer, 0, &S::BackG, CE{seF, G}, FromVariable, Both},
    {SectionCmu, "Фон B", T::Integer, 200, &S::BackB, CE{seF, B}, FromVariable, Both},
    // Saved from the control; opened into Brightness first, then bAll.
    {SectionCmu, "Общий уровень", T::Float, 10.0, &S::Brightness, E::bAll, FromControl, Both},
    // The percentage of tbPer, not OverloadLevel, which is on the 0..255 scale.
    {SectionCmu, "Уровень перегрузки", T::Integer, 90, &S::OverloadLevel, E::tbPer, FromControl, Overload},
    {SectionCmu, "Вкл. джиттера", T::Boolean, 1, None, C::cbDjitter, FromControl, ControlOnly},
    {SectionCmu, "Джиттер", T::Float, 5.0, &S::Jitter, E::seDjitter, FromVariable, Both},

    {SectionLamp, "Уровень R", T::Integer, 0, &S::LampR, LB{R}, FromVariable, Both},
    {SectionLamp, "Уровень Y", T::Integer, 0, &S::LampY, LB{Y}, FromVariable, Both},
    {SectionLamp, "Уровень G", T::Integer, 0, &S::LampG, LB{G}, FromVariable, Both},
    {SectionLamp, "Уровень B", T::Integer, 0, &S::LampB, LB{B}, FromVariable, Both},
    {SectionLamp, "Задержка по времени", T::Integer, 0, &S::TimeStep, TB::tbT, FromVariable, Both},
    {SectionLamp, "Задержка max", T::Integer, 40, &S::DelayMax, E::spMax, FromVariable, Both},
    {SectionLamp, "Задержка min", T::Integer, 5, &S::DelayMin, E::spMin, FromVariable, Both},
}};

}  // namespace tessarine
