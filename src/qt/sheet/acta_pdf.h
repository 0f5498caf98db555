#pragma once
// The official match sheet as an A4 PDF: one page for a normal match, a
// second when the lists and the events need it.
#include <QIODevice>
#include <QString>

#include "sheet/acta.h"

namespace tabrino::qt {

// Writes the sheet; returns the number of pages (0 when it could not).
int writeActaPdf(const sheet::Acta& a, QIODevice& device);
// To a file, whole or not at all; false with the reason in Spanish.
bool saveActaPdf(const sheet::Acta& a, const QString& path, QString* why);
bool saveActaJson(const sheet::Acta& a, const QString& path, QString* why);

}  // namespace tabrino::qt
