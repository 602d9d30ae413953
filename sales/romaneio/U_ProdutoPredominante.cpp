#include "U_ProdutoPredominante.h"

#include "Strings.h"
#include "TField.h"
#include "TQuery.h"
#include "Forms.h"
#include "U_PesquisaGlobal5.h"

namespace romaneio {

namespace {
QString U(const char *utf8) { return QString::fromUtf8(utf8); }
}  // namespace

QString RetornaNCMProduto(const QString &codigoProduto)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT cf.codigo_ncm FROM erp_ven.produto p"
                                 " JOIN erp_fis.classificacao_fiscal cf ON cf.id_classificacao_fiscal = p.id_classificacao_fiscal"
                                 " WHERE p.codigo_produto = :CODIGO_PRODUTO AND coalesce(p.id_classificacao_fiscal, 0) > 0"));
    q.ParamByName("CODIGO_PRODUTO")->SetAsString(codigoProduto);
    q.Open();
    return q.IsEmpty() ? QString() : Trim(q.FieldByName("CODIGO_NCM")->AsString());
}

QString RetornaGTINProduto(const QString &codigoProduto, int codigoEmpresa)
{
    // The homologated range: prefix followed by the product number zero-padded to the rest of the
    // code's length; the code must have the range's length.
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT coalesce("
        " (SELECT nullif(trim(m.codigo_barra), '') FROM erp_ven.produto p JOIN erp_mat.material m ON m.codigo_material = p.codigo_material"
        "   WHERE p.codigo_produto = :P_CODIGO_PRODUTO AND m.tipo_material = 'M' AND coalesce(m.padrao_codigo_barra, '') <> 'UI'),"
        " (SELECT min(erp.so_numero(trim(e.codigo_ean))) FROM erp_ven.produto_ean e"
        "   WHERE e.natureza = 'P' AND e.codigo = :P_CODIGO_PRODUTO AND e.codigo_empresa = :P_CODIGO_EMPRESA"
        "     AND coalesce(e.padrao, '') <> 'UI'"
        "     AND EXISTS (SELECT 1 FROM erp_mat.ean_homologado h"
        "       WHERE h.padrao > length(h.contrato) AND length(erp.so_numero(trim(e.codigo_ean))) = h.padrao"
        "         AND erp.so_numero(trim(e.codigo_ean)) BETWEEN"
        "             h.contrato || lpad(h.faixa_produto_inicial::text, h.padrao - length(h.contrato), '0')"
        "         AND h.contrato || lpad(h.faixa_produto_final::text, h.padrao - length(h.contrato), '0'))),"
        " (SELECT min(erp.so_numero(trim(e.codigo_ean))) FROM erp_ven.produto_ean e"
        "   WHERE e.natureza = 'M' AND e.codigo = :P_CODIGO_PRODUTO AND e.codigo_empresa = :P_CODIGO_EMPRESA"
        "     AND coalesce(e.padrao, '') <> 'UI')) AS gtin"));
    q.ParamByName("P_CODIGO_PRODUTO")->SetAsString(codigoProduto);
    q.ParamByName("P_CODIGO_EMPRESA")->SetAsInteger(codigoEmpresa);
    q.Open();
    return q.IsEmpty() ? QString() : q.FieldByName("GTIN")->AsString();
}

QString ValidaProdutoPredominante(TQuery *romaneio, int codigoEmpresa, QString *ncm, QString *gtin)
{
    const QString codigo = Trim(romaneio->FieldByName("CODIGO_PRODUTO")->AsString());
    if (codigo.isEmpty())
        return {};
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT sequencial_produto, nome FROM erp_ven.produto WHERE codigo_produto = :CODIGO_PRODUTO"));
    q.ParamByName("CODIGO_PRODUTO")->SetAsString(codigo);
    q.Open();
    if (q.IsEmpty()) {
        romaneio->FieldByName("CODIGO_PRODUTO")->Clear();
        romaneio->FieldByName("DESC_PRODUTO")->Clear();
        if (ncm)
            *ncm = QStringLiteral("-");
        if (gtin)
            gtin->clear();
        return U("Produto não encontrado. Por favor, verifique!");
    }
    romaneio->FieldByName("DESC_PRODUTO")->SetAsString(q.FieldByName("NOME")->AsString());
    romaneio->FieldByName("SQ_PRODUTO_PREDOMINANTE")->SetAsVariant(q.FieldByName("SEQUENCIAL_PRODUTO")->AsVariant());
    if (ncm)
        *ncm = RetornaNCMProduto(codigo);
    if (gtin)
        *gtin = RetornaGTINProduto(codigo, codigoEmpresa);
    return {};
}

QString ValidaCEPRomaneio(TQuery *romaneio, const QString &campo)
{
    TField *f = romaneio->FieldByName(campo);
    const QString cep = Trim(f->AsString());
    if (cep.isEmpty())
        return {};
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT 1 FROM erp_fin.cep WHERE cep = :CEP"));
    q.ParamByName("CEP")->SetAsString(cep);
    q.Open();
    if (!q.IsEmpty())
        return {};
    f->Clear();
    return U("CEP Inexistente. Por Favor, verifique!");
}

namespace {
QVariant Pesquisa(const QString &sql, int operador)
{
    if (!F_PesquisaGlobal5)
        F_PesquisaGlobal5 = CreateForm<TF_PesquisaGlobal5>(Application);
    return F_PesquisaGlobal5->Open(sql, 1, 1, operador, pgWordSearch);
}
bool Escolhido(const QVariant &v) { return v.isValid() && !v.isNull() && !Trim(v.toString()).isEmpty(); }
}  // namespace

QString PesquisaProdutoPredominante(TQuery *romaneio, int codigoEmpresa, QString *ncm, QString *gtin)
{
    const QVariant v = Pesquisa(QStringLiteral("SELECT codigo_produto AS \"Código\", nome AS \"Descrição\" FROM erp_ven.produto"), 2);
    if (!Escolhido(v))
        return {};
    romaneio->FieldByName("CODIGO_PRODUTO")->SetAsString(v.toString());
    return ValidaProdutoPredominante(romaneio, codigoEmpresa, ncm, gtin);
}

QString PesquisaCEPRomaneio(TQuery *romaneio, const QString &campo)
{
    const QVariant v = Pesquisa(QStringLiteral("SELECT cep AS \"CEP\", logradouro AS \"Logradouro\" FROM erp_fin.cep"), 1);
    if (!Escolhido(v))
        return {};
    romaneio->FieldByName(campo)->SetAsString(v.toString());
    return ValidaCEPRomaneio(romaneio, campo);
}

}  // namespace romaneio
