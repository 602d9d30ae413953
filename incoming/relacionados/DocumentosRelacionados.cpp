#include "DocumentosRelacionados.h"

#include "Format.h"
#include "TField.h"
#include "TQuery.h"

namespace notaentrada {

namespace {

QVariant texto(const QString &s) { return s.trimmed().isEmpty() ? QVariant() : QVariant(s.trimmed()); }

}  // namespace

NotaResolvida ResolveNotaEntrada(qint64 nota, const QString &numero, const QString &serie, const QString &especie,
                                 const QString &cnpj)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT n.sequencial_nota_entrada, n.situacao FROM erp_mat.nota_entrada n\n"
        "  LEFT JOIN erp_fin.cliente c ON c.codigo_cliente = n.codigo_cliente\n"
        "  LEFT JOIN erp_mat.fornecedor f ON f.codigo_fornecedor = n.codigo_fornecedor\n"
        " WHERE n.nota_entrada::text = :NUMERO\n"
        "   AND (CAST(:SERIE AS varchar) IS NULL OR n.serie = :SERIE)\n"
        "   AND (CAST(:ESPECIE AS varchar) IS NULL OR n.especie = :ESPECIE)\n"
        "   AND (CAST(:CGC AS varchar) IS NULL OR coalesce(f.cgc, c.cgc) = :CGC)\n"
        "   AND (n.codigo_fornecedor IS NOT NULL OR n.codigo_cliente IS NOT NULL)\n"
        " ORDER BY 1"));
    q.ParamByName(QStringLiteral("NUMERO"))->SetAsString(numero.trimmed());
    q.ParamByName(QStringLiteral("SERIE"))->SetAsVariant(texto(serie));
    q.ParamByName(QStringLiteral("ESPECIE"))->SetAsVariant(texto(especie));
    q.ParamByName(QStringLiteral("CGC"))->SetAsVariant(texto(cnpj));
    q.Open();
    NotaResolvida r;
    if (q.IsEmpty())
        r.recusa = QStringLiteral("A nota de entrada informada não foi localizada. Por favor, verifique os dados!");
    else if (q.RecordCount() > 1)
        r.recusa = QStringLiteral("Existe mais de uma nota de entrada cadastrada com os parametros informados. \n"
                                  "Por favor, localize a nota desejada pelo botão de pesquisa!");
    else if (q.Fields[0]->AsLargeInt() == nota)
        r.recusa = QStringLiteral("Operação não permitida! A Nota Fiscal que está sendo editada não pode ser relacionada a ela "
                                  "mesma!");
    else if (q.Fields[1]->AsString() == QLatin1String("C") || q.Fields[1]->AsString() == QLatin1String("R"))
        r.recusa = QStringLiteral("Operação não permitida! Nota Fiscal Cancelada ou Denegada!");
    else
        r.chave = q.Fields[0]->AsLargeInt();
    return r;
}

NotaResolvida ResolveNotaSaida(const QString &numero, const QVariant &romaneio, const QString &serie, const QString &especie)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT n.sequencial_nota_saida, n.situacao FROM erp_mat.nota_saida n\n"
        " WHERE n.nota_saida::text = :NUMERO\n"
        "   AND (CAST(:ROMANEIO AS bigint) IS NULL OR n.sequencial_romaneio = :ROMANEIO)\n"
        "   AND (CAST(:SERIE AS varchar) IS NULL OR n.serie = :SERIE)\n"
        "   AND (CAST(:ESPECIE AS varchar) IS NULL OR n.especie = :ESPECIE)\n"
        " ORDER BY 1"));
    q.ParamByName(QStringLiteral("NUMERO"))->SetAsString(numero.trimmed());
    q.ParamByName(QStringLiteral("ROMANEIO"))->SetAsVariant(romaneio.isNull() || romaneio.toString().trimmed().isEmpty()
                                                                ? QVariant()
                                                                : QVariant(romaneio.toLongLong()));
    q.ParamByName(QStringLiteral("SERIE"))->SetAsVariant(texto(serie));
    q.ParamByName(QStringLiteral("ESPECIE"))->SetAsVariant(texto(especie));
    q.Open();
    NotaResolvida r;
    if (q.IsEmpty())
        r.recusa = QStringLiteral("A nota de saída informada não foi localizada. Por favor, verifique os dados!");
    else if (q.RecordCount() > 1)
        r.recusa = QStringLiteral("Existe mais de uma nota de saída cadastrada com os parametros informados. \n"
                                  "Por favor, localize a nota desejada pelo botão de pesquisa!");
    else if (q.Fields[1]->AsString() == QLatin1String("C") || q.Fields[1]->AsString() == QLatin1String("R"))
        r.recusa = QStringLiteral("Operação não permitida! Nota Fiscal Cancelada ou Denegada!");
    else
        r.chave = q.Fields[0]->AsLargeInt();
    return r;
}

bool DocumentoJaRelacionado(qint64 nota, bool entrada, qint64 chave)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT 1 FROM erp_mat.nota_entrada_documentos WHERE sequencial_nota_entrada = :N AND %1 = :C")
                      .arg(entrada ? QStringLiteral("nota_entrada_relacionada") : QStringLiteral("nota_saida_relacionada")));
    q.ParamByName(QStringLiteral("N"))->SetAsLargeInt(nota);
    q.ParamByName(QStringLiteral("C"))->SetAsLargeInt(chave);
    q.Open();
    return !q.IsEmpty();
}

Currency ValorPendenteRelacionados(qint64 nota)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT coalesce(n.valor_total, 0) - coalesce((SELECT sum(coalesce(d.valor_rateio, 0)) FROM erp_mat.nota_entrada_documentos d\n"
        "                                               WHERE d.sequencial_nota_entrada = n.sequencial_nota_entrada), 0)\n"
        "  FROM erp_mat.nota_entrada n WHERE n.sequencial_nota_entrada = :N"));
    q.ParamByName(QStringLiteral("N"))->SetAsLargeInt(nota);
    q.Open();
    const Currency v = q.IsEmpty() ? Currency() : q.Fields[0]->AsCurrency();
    return v > Currency() ? v : Currency();
}

QString ValidaValorRateio(qint64 nota, const QVariant &linha, Currency valor, Currency totalNota)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT coalesce(sum(coalesce(valor_rateio, 0)), 0) FROM erp_mat.nota_entrada_documentos\n"
                                 " WHERE sequencial_nota_entrada = :N AND id_nota_entrada_documentos IS DISTINCT FROM :L"));
    q.ParamByName(QStringLiteral("N"))->SetAsLargeInt(nota);
    q.ParamByName(QStringLiteral("L"))->SetAsVariant(linha.isNull() ? QVariant() : QVariant(linha.toLongLong()));
    q.Open();
    const Currency soma = q.Fields[0]->AsCurrency() + valor;
    if (soma <= totalNota)
        return QString();
    return QStringLiteral("Atenção! O valor do Rateio dos documentos referenciados de Entrada R$ ") + CurrToStr(soma) +
           QStringLiteral(" ultrapassou o valor da nota Fiscal R$ ") + CurrToStr(totalNota) +
           QStringLiteral("! Por Favor Verifique!");
}

}  // namespace notaentrada
