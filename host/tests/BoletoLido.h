#pragma once
// A boleto the host stored, read back as a bank's reader reads it: the bar codes scanned from its
// PDF, and the bar code its typeable line stands for.
#include "../../boleto/tests/LeitorCodigoBarras.h"

#include <QByteArray>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// The bar code a boleto's typeable line stands for (FEBRABAN's layout of the line: fields 1 to 3
// carry the bank, the currency and the free field, each closed by its own check digit; field 4 is
// the bar code's check digit; field 5 the due factor and the value): bank and currency, check
// digit, factor and value, then the free field.
inline QString CodigoDaLinha(const QString &linha)
{
    QString d = linha;
    d.remove(QRegularExpression(QStringLiteral("\\D")));
    if (d.size() != 47)
        return QStringLiteral("(linha de %1 dígitos)").arg(d.size());
    return d.mid(0, 4) + d.mid(32, 1) + d.mid(33, 14) + d.mid(4, 5) + d.mid(10, 10) + d.mid(21, 10);
}

// The bar codes printed on the stored boleto `pdf`.
inline QStringList CodigosDoBoleto(const QByteArray &pdf)
{
    QTemporaryDir pasta;
    QFile arquivo(pasta.filePath(QStringLiteral("boleto.pdf")));
    if (!arquivo.open(QIODevice::WriteOnly))
        return {QStringLiteral("(sem pasta temporária)")};
    arquivo.write(pdf);
    arquivo.close();
    return erp::boleto::leitura::LeCodigosDeBarras(arquivo.fileName());
}
