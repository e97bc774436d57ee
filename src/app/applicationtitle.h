#pragma once

#include <QString>

namespace qor {

// The window's title, also the caption of its message boxes.
inline const QString ApplicationTitle = QStringLiteral(
    "Qor Video Tools - Dev #1 (It works, but it is not complete yet! Funciona, mas n\u00e3o est\u00e1 pronto ainda!)");

} // namespace qor
