#pragma once
// Whether a name or note can be stored in a plan file as typed. Plan files hold
// text one byte per character in the Windows-1252 code page, event names in at
// most 30 characters and notes in one record of 200.

#include <cstddef>
#include <string>

#include "model/check.h"

namespace kv {

inline constexpr std::size_t kEventNameChars = 30;
inline constexpr std::size_t kEventNoteChars = 200;

// Accepts text whose every character the code page holds, with no control
// characters (line breaks and tabs allowed when multiLine), and at most
// maxChars characters. A refusal names the box as `what` and carries `title`.
Check checkStoredText(const std::string& text, const std::string& what, std::size_t maxChars,
                      bool multiLine, const std::string& title = {});

}  // namespace kv
