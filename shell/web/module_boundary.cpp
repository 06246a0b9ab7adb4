/*
 * Checks the page's calls against rows that the exports register, and keeps the fixed slots
 * through which texts come in. Each Export adds itself to one list as it is constructed, which
 * ExportsAsJson later writes out for the page. Accepts clears the shared reason and runs Fits on
 * the arguments in turn; the first misfit writes the reason that Refusal returns, until the next
 * check replaces it.
 */
#include "shell/web/module_boundary.h"

#include <cstring>

#include "shell/web/json_writer.h"
#include "state/controls.h"

namespace ostrel::boundary {
namespace {

// Each slot holds the longest memo text and its end.
constexpr std::size_t kSlotCapacity = 3 * static_cast<std::size_t>(MemoModel::kMostCharacters) + 1;
std::array<std::array<char, kSlotCapacity>, kTextSlots> slots{};

// A local static is made at first use, so constants in other files can register during static
// initialisation, in whatever order their files are initialised.
std::vector<const Export*>& Rows() {
  static std::vector<const Export*> rows;
  return rows;
}
std::string& Reason() {
  static std::string reason;
  return reason;
}

}  // namespace

std::size_t TextSlotCapacity() {
  return kSlotCapacity;
}
char* TextSlot(int slot) {
  return slot >= 0 && slot < kTextSlots ? slots[slot].data() : nullptr;
}

std::string_view TextIn(const char* text) {
  for (auto& slot : slots) {
    if (text == slot.data())
      return {text, strnlen(text, kSlotCapacity)};
  }
  return {};
}

Export::Export(std::string_view name, std::initializer_list<Argument> arguments)
    : name_(name), arguments_(arguments) {
  Rows().push_back(this);
}

bool Export::Refuse(const std::string& why) const {
  Reason() = std::string(name_) + ": " + why;
  return false;
}

void Export::Clear() {
  Reason().clear();
}

bool Export::Fits(const Argument& argument, int given) const {
  if (argument.kind != Kind::Whole)
    return Refuse(std::string(argument.name) + " must be a text");
  if (given < argument.least || given > argument.most)
    return Refuse(std::string(argument.name) + " " + std::to_string(given) + " is not within " +
                  std::to_string(argument.least) + ".." + std::to_string(argument.most));
  return true;
}

bool Export::Fits(const Argument& argument, const char* given) const {
  if (argument.kind != Kind::Text)
    return Refuse(std::string(argument.name) + " must be a number");
  bool in_a_slot = false;
  // Only a slot's exact start counts: a null pointer or one into a slot's middle is refused.
  for (auto& slot : slots)
    in_a_slot = in_a_slot || given == slot.data();
  return in_a_slot || Refuse(std::string(argument.name) + " is not a text the page passed");
}

const char* ExportsAsJson() {
  // The writer outlives the call because the returned pointer is into its buffer; the next call
  // overwrites that text.
  static Json json;
  json.Clear();
  json.Open('{');
  for (const Export* row : Rows()) {
    json.Key(row->Name()).Open('[');
    for (const Argument& a : row->Arguments()) {
      json.Open('{').Key("name").String(a.name);
      json.Key("kind").String(a.kind == Kind::Text ? "text" : "whole");
      if (a.kind == Kind::Whole)
        json.Key("least").Number(a.least).Key("most").Number(a.most);
      json.Close('}');
    }
    json.Close(']');
  }
  json.Close('}');
  return json.Text();
}

const char* Refusal() {
  return Reason().c_str();
}

}  // namespace ostrel::boundary
