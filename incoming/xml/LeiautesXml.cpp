#include "LeiautesXml.h"

namespace erp::entrada::xml {

QStringList LeiautesNFeLidos()
{
    return {QStringLiteral("2.00"), QStringLiteral("3.10"), QStringLiteral("4.00")};
}

QStringList LeiautesCTeLidos()
{
    return {QStringLiteral("1.04"), QStringLiteral("2.00"), QStringLiteral("3.00"), QStringLiteral("4.00")};
}

FormaImportacaoXml FormaDoXml(const IdentificacaoXml &id)
{
    const QString &v = id.versao;
    if (id.tipo == TipoXml::NFe) {
        if (v == u"2.00")
            return FormaImportacaoXml::LeiauteAntigo;
        if (v == u"3.10")
            return FormaImportacaoXml::Mapeamento;
        if (v == u"4.00")
            return FormaImportacaoXml::Atual;
    } else {
        if (v == u"1.04")
            return FormaImportacaoXml::LeiauteAntigo;
        if (v == u"2.00")
            return FormaImportacaoXml::Mapeamento;
        if (v == u"3.00" || v == u"4.00")
            return FormaImportacaoXml::Atual;
    }
    throw EXmlFornecedor(QStringLiteral("%1 na versão \"%2\" do leiaute: só as versões %3 são importadas.")
                             .arg(id.tipo == TipoXml::NFe ? QStringLiteral("NF-e") : QStringLiteral("CT-e"), v,
                                  (id.tipo == TipoXml::NFe ? LeiautesNFeLidos() : LeiautesCTeLidos())
                                      .join(QStringLiteral(", "))));
}

QString DescricaoLeiaute(const IdentificacaoXml &id)
{
    return (id.tipo == TipoXml::NFe ? QStringLiteral("NF-e ") : QStringLiteral("CT-e ")) + id.versao;
}

QString NomeFormaImportacao(FormaImportacaoXml forma)
{
    switch (forma) {
    case FormaImportacaoXml::LeiauteAntigo:
        return QStringLiteral("Importação de XML");
    case FormaImportacaoXml::Mapeamento:
        return QStringLiteral("Importação de XML CTe 2.00 e NFe 3.10");
    case FormaImportacaoXml::Atual:
        break;
    }
    return QStringLiteral("Importação de XML CTe 3.00 e NFe 4.00");
}

}  // namespace erp::entrada::xml
