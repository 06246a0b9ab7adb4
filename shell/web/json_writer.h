#pragma once

// A small JSON writer into one buffer that keeps its memory from call to call.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace ostrel {

class Json {
 public:
  void Clear() { out_.clear(); }
  const char* Text() const { return out_.c_str(); }
  Json& Key(std::string_view k) {
    Comma();
    Quoted(k);
    out_ += ':';
    fresh_ = true;
    return *this;
  }
  Json& String(std::string_view s) {
    Comma();
    Quoted(s);
    return *this;
  }
  // The shortest text that reads back as the same number: 17.4, not 17.399999999999999.
  Json& Number(double v) {
    Comma();
    char number[32];
    for (int digits = 15; digits <= 17; ++digits) {
      std::snprintf(number, sizeof number, "%.*g", digits, v);
      if (std::strtod(number, nullptr) == v)
        break;
    }
    out_ += number;
    return *this;
  }
  // A value already written as JSON.
  Json& Raw(std::string_view value) {
    Comma();
    out_ += value;
    return *this;
  }
  Json& Bool(bool v) {
    Comma();
    out_ += v ? "true" : "false";
    return *this;
  }
  Json& Open(char bracket) {
    Comma();
    out_ += bracket;
    fresh_ = true;
    return *this;
  }
  Json& Close(char bracket) {
    out_ += bracket;
    fresh_ = false;
    return *this;
  }

 private:
  void Quoted(std::string_view s) {
    out_ += '"';
    for (char c : s) {
      if (c == '"' || c == '\\') {
        out_ += '\\';
        out_ += c;
      } else if (static_cast<unsigned char>(c) < 0x20) {
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
        out_ += escaped;
      } else {
        out_ += c;
      }
    }
    out_ += '"';
  }
  void Comma() {
    if (!fresh_ && !out_.empty() && out_.back() != '[' && out_.back() != '{')
      out_ += ',';
    fresh_ = false;
  }
  std::string out_;
  bool fresh_ = true;
};

}  // namespace ostrel
