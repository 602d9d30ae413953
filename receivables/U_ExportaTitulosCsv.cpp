#include "U_ExportaTitulosCsv.h"

#include "Exceptions.h"
#include "DateTime.h"
#include "Format.h"
#include "TDataSet.h"
#include "TField.h"

#include <QFile>
#include <QSaveFile>

namespace receivables {

const char *const kTituloDialogoCsv = "Exportar títulos a receber (CSV, codificação UTF-8)";

QString CampoCsv(const QString &valor, bool texto)
{
    QString v = valor;
    if (texto && !v.isEmpty() && QStringLiteral("=+-@").contains(v.front()))
        v.prepend(QLatin1Char('\''));
    const bool aspas = v.contains(QLatin1Char(',')) || v.contains(QLatin1Char('"'))
                    || v.contains(QLatin1Char('\n')) || v.contains(QLatin1Char('\r'))
                    || (!v.isEmpty() && (v.front().isSpace() || v.back().isSpace()));
    if (!aspas)
        return v;
    v.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return QLatin1Char('"') + v + QLatin1Char('"');
}

QString CabecalhoCsv()
{
    static const char *const kCabecalhos[] = {
        "Empresa", "Chave", "Espécie", "Titulo", "Descrição", "Cliente", "Empenho", "Emissão",
        "Vencimento", "Vencimento Original", "Valor", "Data Baixa", "Valor Baixa", "Tipo Baixa",
        "Espécie Cobrança"};
    QStringList l;
    for (const char *c : kCabecalhos)
        l << QString::fromUtf8(c);
    return l.join(QLatin1Char(','));
}

namespace {

QString Valor(const TField *f)
{
    if (f->IsNull())
        return {};
    return FormatFloat(QStringLiteral("0.00"), f->AsFloat()).replace(QLatin1Char(','), QLatin1Char('.'));
}

QString Data(const TField *f)
{
    return f->IsNull() ? QString() : FormatDateTime(QStringLiteral("dd/mm/yyyy"), f->AsDateTime());
}

}  // namespace

void ExportaTitulosCsv(TDataSet &t, const QString &arquivo)
{
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly))
        throw Exception(QStringLiteral("Não foi possível criar o arquivo %1: %2").arg(arquivo, f.errorString()));
    QString texto = QChar(0xFEFF) + CabecalhoCsv() + QStringLiteral("\r\n");
    auto campo = [&t](const char *nome) { return t.FieldByName(QString::fromLatin1(nome)); };
    t.First();
    while (!t.Eof()) {
        QStringList l;
        l << CampoCsv(campo("codigo_empresa")->AsString(), false)
          << CampoCsv(campo("CHAVE")->AsString(), false)
          << CampoCsv(campo("codigo_especie")->AsString(), true)
          << CampoCsv(campo("numero_titulo")->AsString(), true)
          << CampoCsv(campo("descricao_titulo")->AsString(), true)
          << CampoCsv(campo("codigo_cliente")->AsString(), false)
          << CampoCsv(campo("codigo_empenho")->AsString(), false)
          << Data(campo("data_emissao")) << Data(campo("data_vencimento"))
          << Data(campo("data_vencimento_original"))
          << Valor(campo("valor")) << Data(campo("data_baixa")) << Valor(campo("valor_recebido"))
          << CampoCsv(campo("codigo_tipo_baixa")->AsString(), false)
          << CampoCsv(campo("descricao_especie_cobranca")->AsString(), true);
        texto += l.join(QLatin1Char(',')) + QStringLiteral("\r\n");
        t.Next();
    }
    const QByteArray bytes = texto.toUtf8();
    if (f.write(bytes) != bytes.size() || !f.commit())
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(arquivo, f.errorString()));
}

}  // namespace receivables
