// How the tool decodes firmware text: as UTF-8, as Linux reads it, or
// through the ANSI code page, as the DLL does on the machine it runs on.
#pragma once

namespace varnet::tool {

enum class TextEncoding { kUtf8, kAnsi };

#if defined(_WIN32)
constexpr TextEncoding kPlatformEncoding = TextEncoding::kAnsi;
#else
constexpr TextEncoding kPlatformEncoding = TextEncoding::kUtf8;
#endif

// Whether this build can decode `encoding`: Windows both, Linux UTF-8 only.
bool CanDecode(TextEncoding encoding);

// Sets the encoding for every record decoded after it.
void UseTextEncoding(TextEncoding encoding);

}  // namespace varnet::tool
