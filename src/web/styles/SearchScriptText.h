#pragma once
// The text of the public and member search scripts before the generator
// (cMakeSearchCGI) fills it in; see the comment at its definition.

namespace SearchScriptText {

extern const char* const kTemplate;

} // namespace SearchScriptText
