#include "U_CSRT.h"

#include "ArquivoSegredo.h"

#include <QSettings>

namespace edoc {

namespace {

const rtl::NomeSegredo kCSRT{QStringLiteral("o CSRT do responsável técnico"), QStringLiteral("do CSRT do responsável técnico")};

QSettings Configuracoes() { return QSettings(QStringLiteral("Brumalis"), QStringLiteral("ModFaturamento")); }

}  // namespace

QString ArquivoCSRT()
{
    return rtl::ArquivoSegredo(Configuracoes(), QStringLiteral("ModFaturamento-eDoc.csrt"));
}

QString LeCSRT()
{
    QSettings s = Configuracoes();
    return rtl::LeSegredo(s, QString(), ArquivoCSRT(), kCSRT);
}

void GravaCSRT(const QString &csrt)
{
    rtl::GravaSegredo(ArquivoCSRT(), csrt.trimmed(), kCSRT);
}

QString MensagemSemCSRT(const QString &documento)
{
    return QStringLiteral("Atenção! O emitente envia o hash do responsável técnico, mas o CSRT não está instalado (%1): "
                          "%2 vai sem idCSRT e hashCSRT.")
        .arg(ArquivoCSRT(), documento);
}

}  // namespace edoc
