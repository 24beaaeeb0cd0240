#pragma once

#include <QIcon>
#include <string>

namespace qtui {

// The icon a model names by its freedesktop.org icon-theme name ("drive-harddisk"). Without an
// icon theme (a bare desktop or a virtual display) the style's own picture of the same kind of
// thing stands in, so drive lists never lose their icons.
QIcon NamedIcon(const std::string& name);

}  // namespace qtui
