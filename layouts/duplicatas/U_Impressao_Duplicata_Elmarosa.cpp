// Elmarosa's duplicata form: its own selection (the titles of collection kind "CA" of the
// invoices of key list 0, and for an invoice without titles one row per instalment of its
// order's payment condition); nothing is marked.
#include "LeiauteDuplicata.h"
#include "LeiautesDuplicata.h"
#include "TQuery.h"
#include "U_Nota_Faturada.h"

namespace duplicatas {
using enum Campo;
inline constexpr LinhaTexto kElmarosa[] = {
    {7, {{{98, Emissao}}}},
    {11, {{{35, Nota}, {17, Valor}, {17, Titulo}, {13, Vencimento}}}},
    {16, {{{39, RazaoSocial}}}},
    {17, {{{39, Endereco, 66}, {10, Bairro}}}},
    {18, {{{39, Cidade, 62}, {3, Uf}, {8, Cep}}}},
    {19, {{{39, Cidade}, {0, Traco}, {0, Uf}}}},
    {20, {{{39, Cgc}, {44, Inscricao}}}},
    {22, {{{39, Extenso1}}}},
    {23, {{{39, Extenso2}}}},
    {24, {{{39, Extenso3}}}},
};
static_assert(valido(kElmarosa));

namespace {
const char kSelecaoElmarosa[] =
    "select * from (\n"
    "select tit.sequencial_titulo_receber, tit.data_emissao, tit.numero_titulo,\n"
    " CASE WHEN c.impressao_vencimento_fat = 'O' THEN tit.data_vencimento_original ELSE tit.data_vencimento END AS data_vencimento,\n"
    " tit.desconto, tit.valor, to_char(tit.data_desconto, 'DD/MM/YYYY') AS data_desconto, nf.sequencial_nota_saida, nf.nota_saida,\n"
    " cli.razao_social, cli.endereco || ' ' || cli.numero AS endereco, cli.cep, cli.cgc, cli.inscricao_estadual,\n"
    " cid.descricao, cli.bairro, cid.uf, 'titulo' AS tipo\n"
    "from erp_fin.relacionamento_titulo_receber r\n"
    "join erp_fin.titulo_receber tit on tit.sequencial_titulo_receber = r.sequencial_titulo_receber\n"
    "join erp_mat.nota_saida nf on coalesce(r.sequencial_nota_saida, nf.sequencial_nota_saida) = nf.sequencial_nota_saida\n"
    "  and coalesce(r.sequencial_pedido, 0) = coalesce(nf.sequencial_pedido, 0)\n"
    "join erp_fin.especie_cobranca e on e.id_especie_cobranca = tit.id_especie_cobranca\n"
    "join erp_fin.cliente cli on cli.codigo_cliente = nf.codigo_cliente\n"
    "join erp_fin.cidade cid on cid.codigo = cli.codigo_cidade\n"
    "cross join erp.config_erp c\n"
    "where e.tipo = 'CA'\n"
    "UNION ALL\n"
    "select 0, nf.data_emissao, nf.nota_saida::text, nf.data_emissao + pc.dias * interval '1 day', nf.desconto, nf.valor_total,\n"
    " NULL, nf.sequencial_nota_saida, nf.nota_saida, cli.razao_social, cli.endereco || ' ' || cli.numero, cli.cep, cli.cgc,\n"
    " cli.inscricao_estadual, cli.cidade, cli.bairro, cli.uf, 'nota_fiscal'\n"
    "from erp_mat.nota_saida nf\n"
    "join erp_fin.cliente cli on cli.codigo_cliente = nf.codigo_cliente\n"
    "left join erp_fin.cidade cid on cid.codigo = cli.codigo_cidade\n"
    "join erp_ven.pedido p on nf.sequencial_pedido = p.sequencial_pedido\n"
    "join erp_ven.condicao_pagamento cp on p.sequencial_condicao_pagamento = cp.sequencial_condicao_pagamento\n"
    "join erp_ven.parcela_condicao pc on cp.sequencial_condicao_pagamento = pc.sequencial_condicao_pagamento\n"
    "where not exists (select 1 from erp_fin.relacionamento_titulo_receber re\n"
    "  where coalesce(re.sequencial_nota_saida, nf.sequencial_nota_saida) = nf.sequencial_nota_saida\n"
    "  and re.sequencial_pedido = p.sequencial_pedido)\n"
    ") x\n"
    "where sequencial_nota_saida in ( SELECT NUMERO FROM ERP.CLAUSULA_IN WHERE CHAVE = 0)\n"
    "order by nota_saida, data_vencimento";
}  // namespace
}  // namespace duplicatas

void ImprimeDuplicataElmarosa(TF_Nota_Faturada **painel)
{
    TF_Nota_Faturada &p = **painel;
    p.Q_Impressao_Duplicata.Close();
    p.Q_Impressao_Duplicata.SQL.SetText(QString::fromLatin1(duplicatas::kSelecaoElmarosa));
    p.Q_Impressao_Duplicata.Open();
    duplicatas::ImprimeTexto(p, duplicatas::kElmarosa, false);
}
