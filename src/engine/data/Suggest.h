#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// `; did you mean "fontSize"?` when one of `options` is a likely typo of `wrong`, else "".
std::string DidYouMean(std::string_view wrong, const std::vector<std::string>& options);

// "a, b, c" (or `none` when empty).
std::string JoinNames(const std::vector<std::string>& names, std::string_view none = "none");

}  // namespace engine
