#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Name matching of the uninstaller and the orphan finder: one normalised form so that
// "Google Chrome", "google-chrome", "Google_Chrome" and "com.google.Chrome" can meet, and
// the functions that cut search terms out of a bundle identifier and a display name.
// Texts are UTF-8; lengths are counted in characters (grapheme clusters). Pure functions,
// safe from any thread. Pure-ASCII texts take a byte-wise fast path; anything else goes
// through Qt's Unicode tables (a name that is not valid UTF-8 is read with replacement
// characters, which only affects matching, never a path).
namespace tidvex {

// Full Unicode lower-casing, then every " ", "-", "_" and "." removed. Nothing else is
// removed (tabs, apostrophes, digits and non-Latin letters stay). Non-ASCII results are
// in composed form (NFC), so canonically equal names compare equal byte for byte.
std::string normalizedForMatching(std::string_view text);

// The identifier split at ".", components that are exactly "-" dropped, each lower-cased
// (nothing else), the last two (or fewer) joined without separator.
// "com.google.Chrome" -> "googlechrome".
std::string bundleLastTwoComponents(std::string_view identifier);

// The letters of the text (Unicode letter test on each character), lower-cased.
// "1Password 7" -> "password".
std::string lettersOnly(std::string_view text);

// The middle component of a three-component identifier, normalised; absent for any
// other number of components or an empty middle component.
std::optional<std::string> bundleCompanyName(std::string_view identifier);

// For an identifier of four or more components whose last one is a helper-like word
// ("helper", "agent", ...; case ignored), the identifier without it, case kept.
std::optional<std::string> baseBundleIdentifier(std::string_view identifier);

// The name without a trailing version ("Xcode 15.2" -> "Xcode"): white space, digits,
// groups of "." and digits, optional white space at the end; then spaces and tabs trimmed.
std::string strippingTrailingVersion(std::string_view name);

// Full Unicode lower-casing (composed form for non-ASCII text).
std::string lowercased(std::string_view text);

// Number of characters (grapheme clusters).
std::size_t characterCount(std::string_view text);

// Whether `text` contains `term` as a run of whole characters (a match may not start or
// end inside a character). An empty term or an empty text never matches: an empty
// normalised name would otherwise be contained in every name.
bool containsCharacters(std::string_view text, std::string_view term);

// `text` brought to exactly `width` characters: cut to its first `width` characters, or
// padded on the right with blanks. For column output.
std::string paddedOrCut(std::string_view text, std::size_t width);

}  // namespace tidvex
