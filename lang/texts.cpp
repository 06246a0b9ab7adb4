/*
 * Holds the interface's words in both languages as a constant table and hands it out as a span. A
 * row keeps no pointer into a state but a function that finds the string in the state it is given,
 * so one table serves whichever SharedState is passed. Code that walks the rows has to check each
 * target for null before it writes there. Some of these strings are parts or patterns for
 * ComposeSpokenTexts, which has to run after they are written, or the composed texts stay in the
 * old language.
 */
#include "lang/texts.h"

namespace ostrel {

namespace {

// Both words of a row have to fill the same need: the profile patterns carry "%1" for the thermal
// peak and "%2" for the fast one in either language, or a peak would go unspoken. The five Msg
// texts must differ from one another within a language, since the observer tells them apart by
// comparing them whole with Memo1. The Form2 and Form3 rows look at Exists on each call, so a row
// that gave null before gives the caption once its window exists. "Neutronendichte-" ends in a
// hyphen because Label13 carries on the word with "verteilungen".
const Text kToggledTexts[] = {
    {[](SharedState& s) { return &s.Form1.Label1.Caption; }, "Control Rods", "Steuerstäbe"},
    {[](SharedState& s) { return &s.Form1.Label2.Caption; }, "Neutron", "Neutronen-"},
    {[](SharedState& s) { return &s.Form1.Label3.Caption; }, "Options", "Optionen"},
    {[](SharedState& s) { return &s.Form1.Label4.Caption; }, "Power", "Leistung"},
    {[](SharedState& s) { return &s.Form1.Label7.Caption; }, "Neutron Source", "Neutronenquelle"},
    {[](SharedState& s) { return &s.Form1.Label8.Caption; }, "Safety Circuit", "Sicherheitskreis"},
    {[](SharedState& s) { return &s.Form1.Label9.Caption; }, "Ostrel", "Ostrel"},
    // The blank after the hyphen lets the word-wrapping label break there.
    {[](SharedState& s) { return &s.Form1.Label10.Caption; }, "Measuring Range", "Mess- bereich"},
    {[](SharedState& s) { return &s.Form1.Label11.Caption; }, "Detector", "Detektor"},
    {[](SharedState& s) { return &s.Form1.Label12.Caption; }, "Neutron Density",
     "Neutronendichte-"},
    {[](SharedState& s) { return &s.Form1.Label13.Caption; }, "Distributions", "verteilungen"},
    {[](SharedState& s) { return &s.Form1.Sin.Caption; }, "IN", "Einfahren"},
    {[](SharedState& s) { return &s.Form1.Sout.Caption; }, "OUT", "Ausfahren"},
    {[](SharedState& s) { return &s.Form1.Slowmo.Caption; }, "Slow motion", "Zeitlupe"},
    {[](SharedState& s) { return &s.Form1.Scram.Caption; }, "SCRAM", "RESA"},
    {[](SharedState& s) { return &s.Form1.SCR_UP.Caption; }, "Safety rod up",
     "Sicherheitsstab ausfahren"},
    {[](SharedState& s) { return &s.Form1.Button1.Caption; }, "horizontal", "horizontal"},
    {[](SharedState& s) { return &s.Form1.Button2.Caption; }, "vertical", "vertikal"},
    {[](SharedState& s) { return &s.Form1.Button3.Caption; }, "higher", "höher"},
    {[](SharedState& s) { return &s.Form1.Button4.Caption; }, "lower", "tiefer"},
    // The button names the language it switches to.
    {[](SharedState& s) { return &s.Form1.Language.Caption; }, "Deutsch", "English"},
    {[](SharedState& s) { return &s.Form1.Burnout.Caption; }, "Burnout", "Abbrand"},
    {[](SharedState& s) { return &s.MsgHighDensity; },
     "Neutron Density > 90 % in selected measuring range",
     "Neutronendichte > 90 % im angewählten Messbereich"},
    {[](SharedState& s) { return &s.MsgLowDensity; },
     "Neutron Density < 3 % in selected measuring range",
     "Neutronendichte < 3 % im angewählten Messbereich"},
    {[](SharedState& s) { return &s.MsgPowerHigh; }, "Power > 120 %", "Leistung > 120 %"},
    {[](SharedState& s) { return &s.MsgManualScram; }, "Manually Triggered Scram", "Handauslösung"},
    {[](SharedState& s) { return &s.MsgNotLowestRange; }, "Neutron Detector not in Lowest Range!",
     "Neutronendetektor ist nicht im untersten Messbereich!"},
    {[](SharedState& s) { return s.Form2.Exists ? &s.Form2.Caption : nullptr; },
     "Neutron Density Distribution, horizontal", "Neutronendichteverteilung horizontal"},
    {[](SharedState& s) { return s.Form3.Exists ? &s.Form3.Caption : nullptr; }, "NDD, vertical",
     "NDV vertikal"},
    {[](SharedState& s) { return &s.Form1.Label15.Caption; },
     "Fissions, total:", "Spaltungen gesamt:"},
    // What assistive tools read.
    {[](SharedState& s) { return &s.Form1.Accessible.Detector; }, "Neutron detector",
     "Neutronendetektor"},
    {[](SharedState& s) { return &s.Form1.Accessible.MeasuringRange; }, "measuring range",
     "Messbereich"},
    {[](SharedState& s) { return &s.Form1.Accessible.Power; }, "Power, up to 100 %",
     "Leistung bis 100 %"},
    {[](SharedState& s) { return &s.Form1.Accessible.Overload; }, "Overload, 100 to 120 %",
     "Überlast, 100 bis 120 %"},
    {[](SharedState& s) { return &s.Form1.Accessible.FrameLoad; }, "Frame load", "Rechenlast"},
    {[](SharedState& s) { return &s.Form1.Accessible.RodDrive; }, "Control rod drive",
     "Steuerstabantrieb"},
    {[](SharedState& s) { return &s.Form1.Accessible.Alarms; }, "Alarm messages", "Alarmmeldungen"},
    {[](SharedState& s) { return &s.Form1.Accessible.CoreView; }, "Reactor core", "Reaktorkern"},
    {[](SharedState& s) { return &s.Form1.Accessible.Legend; }, "Legend of the materials",
     "Legende der Materialien"},
    {[](SharedState& s) { return &s.Form1.Accessible.DetectorHeading; }, "Neutron Detector",
     "Neutronendetektor"},
    {[](SharedState& s) { return &s.Form1.Accessible.DistributionsHeading; },
     "Neutron Density Distributions", "Neutronendichteverteilungen"},
    {[](SharedState& s) { return &s.Form1.Accessible.HorizontalProfile; },
     "Highest thermal density at column %1, highest fast density at column %2",
     "Größte thermische Dichte in Spalte %1, größte schnelle Dichte in Spalte %2"},
    {[](SharedState& s) { return &s.Form1.Accessible.VerticalProfile; },
     "Highest thermal density at row %1, highest fast density at row %2",
     "Größte thermische Dichte in Zeile %1, größte schnelle Dichte in Zeile %2"},
    {[](SharedState& s) { return &s.Form1.Accessible.LanguageTag; }, "en", "de"},
    {[](SharedState& s) { return &s.Form1.Accessible.Close; }, "Close", "Schließen"},
    {[](SharedState& s) { return &s.Form1.Accessible.FullScreen; }, "Full screen", "Vollbild"},
    {[](SharedState& s) { return &s.Form1.Accessible.Armed; }, "Safety circuit armed",
     "Sicherheitskreis scharf"},
    {[](SharedState& s) { return &s.Form1.Accessible.Tripped; }, "Safety circuit tripped",
     "Sicherheitskreis ausgelöst"},
    {[](SharedState& s) { return &s.Form1.Accessible.NoProfile; }, "No profile measured yet",
     "Noch kein Profil gemessen"},
};
}  // namespace

// The span views the static table itself: nothing is copied, and it stays valid as long as the
// program runs. Its length comes from the array's type, so an added row is included without a
// count to keep in step. The rows are const; the strings that may be written are those the targets
// point to, in the caller's own state. A target should be asked for again at each toggle and not
// kept, because the plot windows' rows answer by what exists at that moment.
std::span<const Text> ToggledTexts() {
  return kToggledTexts;
}

}  // namespace ostrel
