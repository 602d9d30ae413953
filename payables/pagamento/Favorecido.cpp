#include "Favorecido.h"

#include "FormaLancamento.h"
#include "DocumentosBanco.h"
#include "TQuery.h"
#include "TField.h"
#include "TelaModalidade.h"

namespace pagamento {

namespace {

bool vazio(const RegistroModalidade &r, const char *coluna)
{
    const QVariant v = r.valor(QLatin1String(coluna));
    return v.isNull() || v.toString().isEmpty();
}

} // namespace

PartesTitulo LePartesTitulo(qint64 sequencialTitulo)
{
    PartesTitulo p;
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT coalesce(t.codigo_favorecido, 0), "
        "  CASE WHEN t.codigo_cliente IS NOT NULL THEN c.razao_social ELSE f.razao_social END, "
        "  CASE WHEN t.codigo_cliente IS NOT NULL THEN NULL ELSE f.tipo_pessoa END, "
        "  CASE WHEN t.codigo_cliente IS NOT NULL THEN NULL ELSE f.cgc END, "
        "  fav.razao_social, coalesce(cce.tipo_pessoa_favorecido, fav.tipo_pessoa), coalesce(cce.cgc_favorecido, fav.cgc), "
        "  cce.codigo_banco, cce.agencia, cce.digito_agencia, cce.conta, cce.digito_conta, "
        "  loc.codigo_empresa, loc.razao_social, loc.cnpj "
        "FROM erp_fin.titulo_pagar t "
        "LEFT JOIN erp_mat.fornecedor f ON f.codigo_fornecedor = t.codigo_fornecedor "
        "LEFT JOIN erp_fin.cliente c ON c.codigo_cliente = t.codigo_cliente "
        "LEFT JOIN erp_mat.fornecedor fav ON fav.codigo_fornecedor = nullif(t.codigo_favorecido, 0) "
        "LEFT JOIN erp_fin.conta_corrente_entidade cce ON cce.id_conta_corrente_entidade = t.id_conta_corrente_entidade "
        "LEFT JOIN erp_fis.empresa loc ON loc.codigo_empresa = t.codigo_empresa_local "
        "WHERE t.sequencial_titulo_pagar = :T"));
    q.ParamByName("T")->SetAsVariant(sequencialTitulo);
    q.Open();
    if (q.IsEmpty())
        return p;
    auto v = [&q](int i) { return q.Fields[i]->AsVariant(); };
    p.codigoFavorecido = v(0).toLongLong();
    p.razaoFornecedor = v(1);
    p.tipoPessoaFornecedor = v(2);
    p.cgcFornecedor = v(3);
    p.razaoFavorecido = v(4);
    p.tipoPessoaFavorecido = v(5);
    p.cgcFavorecido = v(6);
    p.bancoFavorecido = v(7);
    p.agenciaFavorecido = v(8);
    p.digitoAgenciaFavorecido = v(9);
    p.contaFavorecido = v(10);
    p.digitoContaFavorecido = v(11);
    p.temEmpresaLocal = !v(12).isNull();
    if (p.temEmpresaLocal) {
        p.razaoEmpresaLocal = v(13);
        // The company register keeps the CNPJ only: a company, unless the document is a CPF.
        p.tipoPessoaEmpresaLocal = TipoPessoaDoDocumento(v(14), QStringLiteral("J"));
        p.cgcEmpresaLocal = v(14);
    }
    return p;
}

void AtualizaPainelFavorecido(PainelFavorecido &e, int banco, const QString &leiaute, const QString &c)
{
    auto define = [&e](bool nome, bool dados) {
        e.nome = nome;
        e.dados = dados;
    };
    switch (banco) {
    case 41:
    case 637:
    case 756:
        // The payee panel shows on every tab but the tax tab.
        if (DocumentoDaModalidade(banco, c) == DocumentoBanco::Tributo)
            define(false, false);
        else
            define(true, true);
        return;
    case 422:
    case 399:
        define(true, true);
        return;
    case 237:
        if (leiaute != LeiauteCnab240) {
            define(true, true);   // the PAG-FOR tab carries the favoured fields itself
            return;
        }
        break;
    default:
        break;
    }
    const PaginaBanco pagina = TipoPaginaDaModalidade(banco, leiaute, c);
    const bool onze = c == QLatin1String("11");
    switch (banco) {
    case 1:
    case 356:
        if (pagina == PaginaBanco::Credito || pagina == PaginaBanco::Boleto)
            define(true, !onze);
        else if (pagina == PaginaBanco::Tributo || pagina == PaginaBanco::Ipva)
            define(false, false);
        break;
    case 33:
        if (pagina == PaginaBanco::Credito || pagina == PaginaBanco::Boleto || pagina == PaginaBanco::Contas)
            define(true, true);
        else if (pagina == PaginaBanco::Tributo || pagina == PaginaBanco::Ipva)
            define(false, false);
        break;
    case 237:
    case 341:
        if (pagina == PaginaBanco::Credito || pagina == PaginaBanco::Boleto || pagina == PaginaBanco::Contas)
            define(true, true);
        else if (pagina == PaginaBanco::Tributo || pagina == PaginaBanco::Ipva)
            define(true, false);
        if (banco == 341) {
            static const QStringList comPagador{QStringLiteral("30"), QStringLiteral("31")};
            static const QStringList semPagador{QStringLiteral("13"), QStringLiteral("19"), QStringLiteral("28")};
            if (comPagador.contains(c))
                e.pagador = true;
            else if (semPagador.contains(c))
                e.pagador = false;
        }
        break;
    case 409:
        if (pagina == PaginaBanco::Credito || pagina == PaginaBanco::Boleto)
            define(true, true);
        else if (pagina == PaginaBanco::Tributo)
            define(true, false);
        break;
    case 745:
        if (pagina == PaginaBanco::Credito || pagina == PaginaBanco::Boleto)
            define(true, true);
        break;
    default:
        // A bank without a tab shows no favoured party, and clears nothing.
        define(true, true);
        break;
    }
}

void AplicaPartesDaModalidade(RegistroModalidade &r, bool novo, const PainelFavorecido &painel, const PartesTitulo &t)
{
    const bool itau = r.valor("CODIGO_BANCO").toInt() == 341;
    if (novo && vazio(r, "RAZAO_SOCIAL_FAVORECIDO"))
        r.define("RAZAO_SOCIAL_FAVORECIDO", t.razaoFornecedor);
    if (itau) {
        if (vazio(r, "RAZAO_SOCIAL_SACADOR"))
            r.define("RAZAO_SOCIAL_SACADOR", r.valor("RAZAO_SOCIAL_FAVORECIDO"));
        if (t.temEmpresaLocal && vazio(r, "RAZAO_SOCIAL_PAGADOR")) {
            r.define("RAZAO_SOCIAL_PAGADOR", t.razaoEmpresaLocal);
            r.define("TIPO_PESSOA_PAGADOR", t.tipoPessoaEmpresaLocal);
            r.define("CNPJ_CPF_PAGADOR", t.cgcEmpresaLocal);
        }
    }
    if (novo && vazio(r, "CNPJ_CPF_FAVORECIDO")) {
        r.define("TIPO_PESSOA_FAVORECIDO", t.tipoPessoaFornecedor);
        r.define("CNPJ_CPF_FAVORECIDO", t.cgcFornecedor);
    }
    if (itau && vazio(r, "CNPJ_CPF_SACADOR")) {
        r.define("TIPO_PESSOA_SACADOR", r.valor("TIPO_PESSOA_FAVORECIDO"));
        r.define("CNPJ_CPF_SACADOR", r.valor("CNPJ_CPF_FAVORECIDO"));
    }
    if (novo && t.codigoFavorecido != 0) {
        r.define("TIPO_PESSOA_FAVORECIDO", t.tipoPessoaFavorecido);
        r.define("CNPJ_CPF_FAVORECIDO", t.cgcFavorecido.isNull() ? QString() : t.cgcFavorecido.toString());
        r.define("CODIGO_BANCO_FORNECEDOR", t.bancoFavorecido);
        r.define("CODIGO_AGENCIA_FORNECEDOR", t.agenciaFavorecido);
        r.define("CONTA_CORRENTE", t.contaFavorecido);
        r.define("DIGITO_AGENCIA_FORNECEDOR", t.digitoAgenciaFavorecido);
        r.define("DIGITO_CONTA_CORRENTE", t.digitoContaFavorecido);
        r.define("RAZAO_SOCIAL_FAVORECIDO", t.razaoFavorecido);
    }
    if (novo && !painel.nome)
        r.define("RAZAO_SOCIAL_FAVORECIDO", QVariant());
    if (novo && !painel.dados) {
        r.define("TIPO_PESSOA_FAVORECIDO", QVariant());
        r.define("CNPJ_CPF_FAVORECIDO", QVariant());
    }
}

} // namespace pagamento
