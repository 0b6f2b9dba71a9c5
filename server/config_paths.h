#pragma once
// Which request paths the configuration route answers. The game forms the
// document's address from a template in its app settings ("Configs/AppConfig",
// one per language): "{0}" takes the app version and "{1}" the time in
// milliseconds. The server turns each template's path into a pattern, and
// always answers the built-in form /config/<lang>/<version> as well.

#include <string>
#include <vector>

namespace devserver {

// The built-in pattern, matching /config/cn/1.0.0, /config/en/1.0.0, ...
extern const char* const kBuiltInConfigPattern;

// The anchored regular expression for the path of one address template:
// scheme, host and query are dropped, "{0}" and "{1}" match one path segment
// or part of one. Empty when the template has no usable path.
std::string PathPatternFromTemplate(const std::string& urlTemplate);

// The patterns of every "configURL" of the app settings document (a JSON
// text), then the built-in one, without duplicates. A document that cannot
// be read adds nothing (reported in `warning`).
std::vector<std::string> ConfigPathPatterns(const std::string& appConfigJson, std::string& warning);

}  // namespace devserver
