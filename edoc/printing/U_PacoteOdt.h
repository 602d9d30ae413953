#pragma once
// The ZIP container of an office document (OpenDocument text): its members read into memory and
// written back, "mimetype" first and stored, the other members deflated. Only what office
// documents use is supported (no encryption, no ZIP64, no multi-part archives).
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace edoc::odt {

using TMembros = QList<QPair<QString, QByteArray>>;  // name, content, in archive order

// Raises Exception when `zip` is not a readable archive.
TMembros LePacote(const QByteArray &zip);
QByteArray GravaPacote(const TMembros &membros);

}  // namespace edoc::odt
