#include "lang/texts.h"

namespace ostrel {

const std::array<Text, 30> kToggledTexts = {{
    {TextId::Label1, "Control Rods", "Steuerstäbe"},
    {TextId::Label2, "Neutron", "Neutronen-"},
    {TextId::Label3, "Options", "Optionen"},
    {TextId::Label4, "Power", "Leistung"},
    {TextId::Label7, "Neutron Source", "Neutronenquelle"},
    {TextId::Label8, "Safety Circuit", "Sicherheitskreis"},
    {TextId::Label9, "Ostrel", "Ostrel"},
    {TextId::Label10, "Measuring Range", "Mess- bereich"},
    {TextId::Label11, "Detector", "Detektor"},
    {TextId::Label12, "Neutron Density", "Neutronendichte-"},
    {TextId::Label13, "Distributions", "verteilungen"},
    {TextId::Sin, "IN", "Einfahren"},
    {TextId::Sout, "OUT", "Ausfahren"},
    {TextId::Slowmo, "Slow motion", "Zeitlupe"},
    {TextId::Scram, "SCRAM", "RESA"},
    {TextId::SCR_UP, "Safety rod up", "Sicherheitsstab ausfahren"},
    {TextId::Button1, "horizontal", "horizontal"},
    {TextId::Button2, "vertical", "vertikal"},
    {TextId::Button3, "higher", "höher"},
    {TextId::Button4, "lower", "tiefer"},
    {TextId::Language, "Deutsch", "English"},
    {TextId::Burnout, "Burnout", "Abbrand"},
    {TextId::MsgHighDensity, "Neutron Density > 90 % in selected measuring range",
     "Neutronendichte > 90 % im angewählten Messbereich"},
    {TextId::MsgLowDensity, "Neutron Density < 3 % in selected measuring range",
     "Neutronendichte < 3 % im angewählten Messbereich"},
    {TextId::MsgPowerHigh, "Power > 120 %", "Leistung > 120 %"},
    {TextId::MsgManualScram, "Manually Triggered Scram", "Handauslösung"},
    {TextId::MsgNotLowestRange, "Neutron Detector not in Lowest Range!",
     "Neutronendetektor ist nicht im untersten Messbereich!"},
    {TextId::Form2Caption, "Neutron Density Distribution, horizontal",
     "Neutronendichteverteilung horizontal"},
    {TextId::Form3Caption, "NDD, vertical", "NDV vertikal"},
    {TextId::Label15, "Fissions, total:", "Spaltungen gesamt:"},
}};

std::string* TextTarget(SharedState& s, TextId id) {
  MainWindowModel& f = s.Form1;
  switch (id) {
    case TextId::Label1:
      return &f.Label1.Caption;
    case TextId::Label2:
      return &f.Label2.Caption;
    case TextId::Label3:
      return &f.Label3.Caption;
    case TextId::Label4:
      return &f.Label4.Caption;
    case TextId::Label7:
      return &f.Label7.Caption;
    case TextId::Label8:
      return &f.Label8.Caption;
    case TextId::Label9:
      return &f.Label9.Caption;
    case TextId::Label10:
      return &f.Label10.Caption;
    case TextId::Label11:
      return &f.Label11.Caption;
    case TextId::Label12:
      return &f.Label12.Caption;
    case TextId::Label13:
      return &f.Label13.Caption;
    case TextId::Sin:
      return &f.Sin.Caption;
    case TextId::Sout:
      return &f.Sout.Caption;
    case TextId::Slowmo:
      return &f.Slowmo.Caption;
    case TextId::Scram:
      return &f.Scram.Caption;
    case TextId::SCR_UP:
      return &f.SCR_UP.Caption;
    case TextId::Button1:
      return &f.Button1.Caption;
    case TextId::Button2:
      return &f.Button2.Caption;
    case TextId::Button3:
      return &f.Button3.Caption;
    case TextId::Button4:
      return &f.Button4.Caption;
    case TextId::Language:
      return &f.Language.Caption;
    case TextId::Burnout:
      return &f.Burnout.Caption;
    case TextId::MsgHighDensity:
      return &s.MsgHighDensity;
    case TextId::MsgLowDensity:
      return &s.MsgLowDensity;
    case TextId::MsgPowerHigh:
      return &s.MsgPowerHigh;
    case TextId::MsgManualScram:
      return &s.MsgManualScram;
    case TextId::MsgNotLowestRange:
      return &s.MsgNotLowestRange;
    case TextId::Form2Caption:
      return s.Form2.Exists ? &s.Form2.Caption : nullptr;
    case TextId::Form3Caption:
      return s.Form3.Exists ? &s.Form3.Caption : nullptr;
    case TextId::Label15:
      return &f.Label15.Caption;
  }
  return nullptr;
}

}  // namespace ostrel
