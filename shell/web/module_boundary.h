#pragma once

// Where the page's calls come into the module: what each export takes, one row an export, each
// argument a text or a whole number within a range. The page's side (page/module.js) reads the
// rows (ostrel_exports) and refuses a call that does not fit before it converts anything: a text
// must be a string, a number finite, whole and within its range. The module checks every call
// again as it comes in, and refuses what the page cannot know (an id of no control, a picture the
// module cannot keep); a refused call does nothing, returns nothing and leaves its reason for
// ostrel_refusal, and the page's side throws it to the caller. The instance goes on.
//
// Texts cross by length: the page's side encodes each text argument into a slot of the module's
// memory (TextSlot), cut at a character's boundary to the slot's capacity, and passes the slot;
// a text argument that points anywhere else is refused.
//
// An export is its function and one row beside it:
//   const boundary::Export kClickTakes{"ostrel_click", {String("id"), Flag("lower_half")}};
//   EMSCRIPTEN_KEEPALIVE void ostrel_click(const char* id, int lower_half) {
//     if (!kClickTakes.Accepts(id, lower_half)) return; ...
// Plain C++, with no browser API.

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace ostrel::boundary {

enum class Kind { Text, Whole };

struct Argument {
  std::string_view name;
  Kind kind = Kind::Whole;
  int least = 0;
  int most = 0;
};
constexpr Argument String(std::string_view name) {
  return {name, Kind::Text};
}
constexpr Argument Whole(std::string_view name, int least, int most) {
  return {name, Kind::Whole, least, most};
}
constexpr Argument Flag(std::string_view name) {
  return Whole(name, 0, 1);
}

// The most text arguments a call has, and what a slot holds: the longest memo text in UTF-8 (up
// to three bytes a character of the page's count) and its end.
inline constexpr int kTextSlots = 2;
std::size_t TextSlotCapacity();
char* TextSlot(int slot);

class Export {
 public:
  // Registers the row; made once, as a constant beside its export.
  Export(std::string_view name, std::initializer_list<Argument> arguments);
  Export(const Export&) = delete;
  Export& operator=(const Export&) = delete;

  // Whether the call's arguments fit the row (a text in its slot, a number within its range);
  // where not, the refusal says why. A call accepted clears the refusal before.
  template <class... Given>
  bool Accepts(Given... given) const {
    Clear();
    if (sizeof...(Given) != arguments_.size())
      return Refuse("takes " + std::to_string(arguments_.size()) + " arguments");
    std::size_t i = 0;
    return (Fits(arguments_[i++], given) && ...);
  }
  // Refuses the call for a reason of the module's own (an unknown id, a picture too large).
  bool Refuse(const std::string& why) const;

  std::string_view Name() const { return name_; }
  const std::vector<Argument>& Arguments() const { return arguments_; }

 private:
  bool Fits(const Argument& argument, int given) const;
  bool Fits(const Argument& argument, const char* given) const;
  static void Clear();

  std::string_view name_;
  std::vector<Argument> arguments_;
};

// The text in a slot (up to its end or its capacity); empty where `text` is not a slot.
std::string_view TextIn(const char* text);
// Every export's row as JSON: {"ostrel_click":[{"name":"id","kind":"text"},...],...}.
const char* ExportsAsJson();
// Why the last call was refused; empty where it was accepted.
const char* Refusal();

}  // namespace ostrel::boundary
