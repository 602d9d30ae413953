/*
 * Builds the SQL for customer returns and prints each selected return as a page of cells on a
 * pre-printed form. Executa opens the print job and lets Numera walk the devolucoes cursor to
 * settle a number for each row; a later walk prints and marks the rows inside a transaction. The
 * page methods share members: devolucoes and itens hold the current rows, numero the printed
 * number, linha and corpo the position in the body. Itens therefore has to run before Observacoes,
 * VerificaLimite and Canhoto. Text goes to the paper through Poe, which looks the cell up in the
 * model's table.
 */
#include "LeiauteDevolucao.h"

#include "Celulas.h"
#include "Trabalho.h"
#include "DateTime.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "Format.h"
#include "Rotinas.h"
#include "TDatabase.h"
#include "TField.h"
#include "U_ERP_Consultas.h"
#include "TParams.h"
#include "TRDprint.h"
#include "U_Devolucao_Nota_Saida.h"
#include "U_ERP_Texto.h"

#include <QRegularExpression>

namespace devolucao {

using namespace saida;

// The parts of the selected returns' statement.
static const char *const kColunasDevolucao = R"SQL(
       d.id_devolucao_cliente, d.situacao situacao_devolucao, d.observacao observacao_devolucao, d.tipo_nota,
       ne.nota_entrada, ne.codigo_empresa, ne.situacao, ne.data_emissao, ne.data_entrada, ne.total_produtos, ne.valor_total,
       ne.frete, ne.especie_volumes, ne.peso_bruto, ne.peso_liquido, CASE ne.tipo_frete WHEN 'C' THEN '1' ELSE '2' END tipo_frete,
       (SELECT sum(ns.quantidade_volumes) FROM erp_ven.devolucao_cliente_nota dn
          JOIN erp_mat.nota_saida ns ON ns.sequencial_nota_saida = dn.sequencial_nota_saida
         WHERE dn.id_devolucao_cliente = d.id_devolucao_cliente) volumes_notas
)SQL";

// A property that exists wins over the customer even where its columns are null, which then give
// '0'. Without a property, a foreign customer (uf 'EX') gets blank registration, postal code and
// state, but the city is still taken from the customer.
const char *const kColunasPropriedade = R"SQL(
       CASE WHEN pr.id_propriedade_rural IS NOT NULL THEN coalesce(pr.inscricao_produtor, '0')
            WHEN c.uf = 'EX' THEN '' ELSE c.inscricao_estadual END inscricao_estadual_cliente,
       CASE WHEN pr.id_propriedade_rural IS NULL THEN c.cidade ELSE coalesce(pr.cidade, '0') END cidade_cliente,
       CASE WHEN pr.id_propriedade_rural IS NOT NULL THEN coalesce(pr.cep, '0')
            WHEN c.uf = 'EX' THEN '' ELSE c.cep END cep_cliente,
       CASE WHEN pr.id_propriedade_rural IS NOT NULL THEN coalesce(pr.uf, '0')
            WHEN c.uf = 'EX' THEN '' ELSE c.uf END uf_cliente
)SQL";

// The carrier comes from a left join, so an invoice without one still yields a row: its name reads
// 'O PROPRIO' and the other plain carrier columns are null.
static const char *const kColunasTransportadora = R"SQL(
       CASE WHEN t.sequencial_transportadora IS NULL THEN 'O PROPRIO' ELSE t.razao_social END razao_social_transportadora,
       concat_ws(' ', t.endereco, t.numero) endereco_transportadora, t.cidade cidade_transportadora, t.uf uf_transportadora,
       t.cgc cgc_transportadora, t.inscricao_estadual inscricao_estadual_transp, t.placa_veiculo,
       (SELECT e.tipo_entidade FROM erp_ven.entidade e WHERE e.id_entidade = t.id_entidade) tipo_entidade_transportadora
)SQL";

// These values are computed by database functions for each incoming invoice. The description needs
// the alias nat, which MontaDevolucoes joins on the nature that natureza_devolucao gives for the
// same invoice.
static const char *const kColunasFiscais = R"SQL(
       erp_mat.f_natureza_operacao(ne.sequencial_nota_entrada) codigo_natureza_operacao, nat.descricao descricao_natureza_operacao,
       erp_mat.f_base_icms(ne.sequencial_nota_entrada) base_icms, erp_mat.f_valor_icms(ne.sequencial_nota_entrada) imposto_icms,
       erp_mat.f_valor_ipi(ne.sequencial_nota_entrada) valor_total_ipi
)SQL";

// The caller's columns are placed between two commas, so colunas must not be empty nor begin or
// end with a comma. They can use the aliases d, ne, c, t, pr and nat, plus whatever juncoes adds.
QString MontaDevolucoes(const QString &colunas, const char *propriedade, const char *ordem, const char *juncoes)
{
    // The arg call binds to the FROM literal alone, so a percent sign in colunas, juncoes or ordem
    // is left as it is. The propriedade text is inserted as SQL: a column name joins each return's
    // own property, while ":propriedade" leaves a parameter for AbreDevolucoes to bind.
    return QStringLiteral("SELECT ") + kColunasDevolucao + QLatin1Char(',') + colunas + QLatin1Char(',') + kColunasTransportadora
           + QLatin1Char(',') + kColunasFiscais + QStringLiteral(R"SQL(
  FROM erp_ven.devolucao_cliente d
  JOIN erp_mat.nota_entrada ne ON ne.sequencial_nota_entrada = d.sequencial_nota_entrada
  JOIN erp_fin.cliente c ON c.codigo_cliente = ne.codigo_cliente
  LEFT JOIN erp_ven.transportadora t ON t.sequencial_transportadora = ne.sequencial_transportadora
  LEFT JOIN erp_coop.propriedade_rural pr ON pr.id_propriedade_rural = %1
  LEFT JOIN erp_mat.natureza_operacao nat
         ON nat.codigo_natureza_operacao = erp_mat.natureza_devolucao(ne.sequencial_nota_entrada)
)SQL").arg(QString::fromLatin1(propriedade))
           + juncoes + QStringLiteral(" WHERE d.id_devolucao_cliente IN (SELECT numero FROM erp.clausula_in WHERE chave = 0)\n ORDER BY ")
           + ordem + QLatin1Char('\n');
}

namespace {

using leiaute::Banco;
using leiaute::DesisteNoLimite;
using leiaute::Enviado;
using leiaute::LimiteExcedido;

// The selected returns with their incoming invoice, customer, carrier and fiscal values. The rural
// property of the screen, when it has a row, takes the place of the customer's address (its empty
// columns print "0", its producer registration is the registration); it is bound, not spliced.
const QString kDevolucoes = MontaDevolucoes(QString::fromUtf8(R"SQL(
       ne.observacoes, ne.sequencial_nota_entrada, ne.codigo_fornecedor, ne.especie, ne.serie,
       to_char(localtimestamp, 'HH24:MI:SS') hora_entrada, ne.descontos desconto, ne.despesas_acessorias,
       (SELECT sum(i.quantidade) FROM erp_ven.devolucao_cliente_nota dn
          JOIN erp_ven.devolucao_cliente_item i ON i.id_devolucao_cliente_nota = dn.id_devolucao_cliente_nota
         WHERE dn.id_devolucao_cliente = d.id_devolucao_cliente) quantidade_volumes,
       c.codigo_cliente, e.codigo_entidade || ' - ' || e.nome razao_social_cliente, c.nome_fantazia,
       CASE WHEN pr.id_propriedade_rural IS NULL THEN concat_ws(' ', c.endereco, c.numero)
            ELSE coalesce(pr.endereco, '0') END endereco_cliente,
       CASE WHEN pr.id_propriedade_rural IS NULL THEN c.bairro ELSE coalesce(pr.bairro, '0') END bairro_cliente,
       CASE WHEN cfg.calculo_faturamento IN ('METODO_C')
            THEN CASE WHEN e.uf = 'EX' THEN '' ELSE translate(e.cpf_cnpj, '.-/', '') END
            ELSE CASE WHEN c.uf = 'EX' THEN '' ELSE c.cgc END END cgc_cliente,
       c.fone fone_cliente, c.tipo_pessoa, c.suframa, c.id_entidade, ne.sequencial_transportadora,
       t.bairro bairro_transportadora, t.cep cep_transportadora, erp_mat.f_aliquota_icms(ne.sequencial_nota_entrada) aliquota_icms,
       erp_fis.base_icms_substituicao_entr(ne.sequencial_nota_entrada) base_icms_substituicao,
       erp_fis.valor_icms_substituicao_entr(ne.sequencial_nota_entrada) imposto_icms_substituicao,)SQL") + kColunasPropriedade,
    ":propriedade", "d.id_devolucao_cliente", R"SQL(  JOIN erp_ven.entidade e ON e.id_entidade = c.id_entidade
  CROSS JOIN (SELECT calculo_faturamento FROM erp.config_erp LIMIT 1) cfg
)SQL");

}  // namespace

// The returned products of a return (the rule of the product's ICMS group for the sold invoice's
// category and the customer's region, when there is one): %1 their value, %2 description, %3
// observation.
static const char *const kColunasProdutos = R"SQL(
SELECT i.id_devolucao_cliente_item, i.id_devolucao_cliente_nota, i.sequencial_produto, i.quantidade, i.valor_unitario,
       i.codigo_almoxarifado, i.sequencial_conta_corrente, i.peso, i.sequencial_conta_corrente_canc,
       %1 valor_total_produto,
       p.codigo_produto, %2 descricao_produto, p.codigo_unidade_medida,
       cf.codigo_ncm classificacao_fiscal, ig.codigo_situacao_tributaria, %3 observacao, NULL::varchar embalagem,
       vend.desconto, ig.aliquota_icms aliquota_icms, ns.nota_saida, 0::numeric valor_desconto,
       cf.codigo_classificacao, p.aliquota_ipi aliquota_ipi_produto, vend.aliquota_ipi, vend.valor_ipi)SQL";
// The left joins keep a returned item that has no fiscal classification, region or ICMS rule. The
// lateral join takes one sold row, the lowest id, so a product sold on three lines of the invoice
// does not triple the returned item and its value.
static const char *const kOrigemProdutos = R"SQL(
  FROM erp_ven.devolucao_cliente_nota dn
  JOIN erp_ven.devolucao_cliente_item i ON i.id_devolucao_cliente_nota = dn.id_devolucao_cliente_nota
  JOIN erp_ven.produto p ON p.sequencial_produto = i.sequencial_produto
  JOIN erp_mat.nota_saida ns ON ns.sequencial_nota_saida = dn.sequencial_nota_saida
  LEFT JOIN erp_fis.classificacao_fiscal cf ON cf.id_classificacao_fiscal = p.id_classificacao_fiscal
  LEFT JOIN erp_fin.cliente cl ON cl.codigo_cliente = ns.codigo_cliente
  LEFT JOIN erp_mat.estado es ON es.uf = cl.uf
  LEFT JOIN erp_ven.item_grupo_icms ig ON ig.sequencial_grupo_icms = p.sequencial_grupo_icms
        AND ig.codigo_regiao_uf = es.codigo_regiao_uf AND ig.sequencial_categoria_pedido = ns.sequencial_categoria_pedido
  LEFT JOIN LATERAL (SELECT s.desconto, s.codigo_unidade_medida, s.aliquota_ipi, s.valor_ipi FROM erp_ven.item_saida_produto s
                      WHERE s.sequencial_nota_saida = ns.sequencial_nota_saida AND s.sequencial_produto = i.sequencial_produto
                      ORDER BY s.id_item_saida_produto LIMIT 1) vend ON true)SQL";

// Gives the product part of the band without an ORDER BY, ending in a newline, so that
// ConsultaItens can append either an order or a UNION ALL.
QString ProdutosDevolvidos(const Banda &b)
{
    // Unless porQuantidade is set, a 'KG' product is valued by weight: quantity 2, weight 50 and
    // price 3 give 150, not 6. The three texts go into one arg call, so a percent marker inside an
    // expression of the form is not substituted again.
    return QString::fromUtf8(kColunasProdutos)
               .arg(QString::fromUtf8(b.porQuantidade ? "i.quantidade * i.valor_unitario"
                                                      : "CASE p.codigo_unidade_medida WHEN 'KG' THEN i.peso * i.valor_unitario\n"
                                                        "            ELSE i.quantidade * i.valor_unitario END"),
                    QString::fromUtf8(b.descricao ? b.descricao : "p.descricao_faturamento"),
                    QString::fromUtf8(b.observacao ? b.observacao : "ig.observacao"))
           + QString::fromUtf8(kOrigemProdutos) + QString::fromUtf8(b.juncoes)
           + QStringLiteral("\n WHERE dn.id_devolucao_cliente = :id_devolucao_cliente\n");
}

QString OrigemProdutosDevolvidos() { return QString::fromUtf8(kOrigemProdutos); }

// Cuts the joins of cl, es and ig out of the FROM text, so the ICMS rule is written once. The cut
// depends on the exact line starts in kOrigemProdutos: renaming the alias cl, changing the
// indentation or moving these joins must be matched here.
QString GrupoIcms()
{
    const QString origem = OrigemProdutosDevolvidos();
    const qsizetype de = origem.indexOf(QLatin1String("\n  LEFT JOIN erp_fin.cliente cl "));
    // The slice starts at the newline before the customer join and stops just before the lateral
    // join, so it can be appended directly to a statement that already has ns and p.
    return origem.mid(de, origem.indexOf(QLatin1String("\n  LEFT JOIN LATERAL")) - de);
}

// The 25 columns match those of kColunasProdutos by position, as UNION ALL requires; a column
// added there needs its counterpart here. Code and observation are null, which is how Itens
// recognises a discount row. A 'PR' discount of 5 gives the description "DESCONTO
// PROMOCIONAL.....:  5.00%", and its amount travels in column 21, valor_desconto.
const char *const kDescontosDevolvidos = R"SQL(
SELECT 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, coalesce(CASE nsd.tipo WHEN 'PR' THEN 'DESCONTO PROMOCIONAL.....:  '
                                                 WHEN 'CO' THEN 'DESCONTO CONCEDIDO.......:  ' END, '')
       || trim(to_char(nsd.percentual, '990.00')) || '%',
       NULL, NULL, NULL, NULL, NULL, 0, 0, ns.nota_saida, nsd.valor, NULL, NULL, NULL, NULL
  FROM erp_ven.devolucao_cliente_nota dn
  JOIN erp_mat.nota_saida ns ON ns.sequencial_nota_saida = dn.sequencial_nota_saida
  JOIN erp_mat.nota_saida_desconto nsd ON nsd.sequencial_nota_saida = dn.sequencial_nota_saida
 WHERE dn.id_devolucao_cliente = :id_devolucao_cliente AND nsd.tipo <> 'ES'
)SQL";

namespace {

// Ordered by the id of the link row, so when the form has fewer lines than there are invoices,
// Referencias keeps the first ones linked.
const char *const kReferencias = R"SQL(
SELECT ns.nota_saida, ns.data_emissao
  FROM erp_mat.nota_saida ns JOIN erp_ven.devolucao_cliente_nota dcn ON ns.sequencial_nota_saida = dcn.sequencial_nota_saida
 WHERE dcn.id_devolucao_cliente = :id_devolucao_cliente
 ORDER BY dcn.id_devolucao_cliente_nota
)SQL";

// The stock movements of a return's lots given the printed number as their document.
const char *const kDocumentoLotes = R"SQL(
UPDATE erp_ven.conta_corrente_produto SET documento = :nota WHERE seq_conta_corrente IN (
SELECT l.sequencial_conta_corrente FROM erp_ven.devolucao_cliente_item_lote l
  JOIN erp_ven.devolucao_cliente_item i ON i.id_devolucao_cliente_item = l.id_devolucao_cliente_item
  JOIN erp_ven.devolucao_cliente_nota dn ON dn.id_devolucao_cliente_nota = i.id_devolucao_cliente_nota
 WHERE dn.id_devolucao_cliente = :id_devolucao_cliente)
)SQL";

// Accepts a null pointer because Cabecalho passes the result of FindField: a statement without the
// date column, or a null date, gives an empty text.
QString Data(TField *f)
{
    return !f || f->IsNull() ? QString() : FormatDateTime(QStringLiteral("dd/mm/yyyy"), f->AsDateTime());
}

}  // namespace

// The screen, the printer and the model are kept as references, so all three must outlive the
// layout. A temporary Modelo passed here would be gone before Executa reads it.
LeiauteDevolucao::LeiauteDevolucao(TF_Devolucao_Nota_Saida &t, TRDprint &printer, const Modelo &m)
    : tela(t), rd(printer), modelo(m)
{
}

LeiauteDevolucao::~LeiauteDevolucao() = default;

// Reads the company from the outgoing invoices, whereas Numera and Proxima take it from the
// incoming one. The order by link id makes the answer repeatable when several invoices were
// returned together.
qint64 LeiauteDevolucao::EmpresaDaDevolucao(qint64 id)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT ns.codigo_empresa FROM erp_mat.nota_saida ns"
                                 " JOIN erp_ven.devolucao_cliente_nota dcn ON ns.sequencial_nota_saida = dcn.sequencial_nota_saida"
                                 " WHERE dcn.id_devolucao_cliente = :id_devolucao_cliente ORDER BY dcn.id_devolucao_cliente_nota"));
    q.ParamByName(QStringLiteral("id_devolucao_cliente"))->SetAsLargeInt(id);
    q.Open();
    return q.Eof() ? 0 : q.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt();
}

// Opens the cursor that both Numera and the printing walk use; it stays open until the last page
// is done.
void LeiauteDevolucao::AbreDevolucoes()
{
    const QString sql = ConsultaDevolucoes();
    devolucoes.SQL.SetText(sql);
    // The parameter exists in the family's statement, while a form's Consulta normally names a
    // column instead, so it is bound only when the text contains it.
    if (sql.contains(QLatin1String(":propriedade")))
        devolucoes.ParamByName(QStringLiteral("propriedade"))->SetAsFloat(tela.id_propriedade);
    devolucoes.Open();
}

// A form's own statement is built without extra joins, so its columns are limited to the aliases
// that MontaDevolucoes supplies.
QString LeiauteDevolucao::ConsultaDevolucoes() const
{
    const Consulta &c = modelo.consulta;
    if (!c.colunas)
        return kDevolucoes;
    // The property columns are appended directly, so colunas must end with a comma when
    // colunasPropriedade is set and without one otherwise.
    return MontaDevolucoes(QString::fromUtf8(c.colunas) + (c.colunasPropriedade ? QString::fromUtf8(kColunasPropriedade) : QString()),
                             c.propriedade, c.ordem);
}

// The order matters: printer choice, opening the job, numbering, pages with their marks, sending,
// then commit. The marks are written before the job is sent but become permanent only after it, so
// a job that did not go out leaves the returns unmarked.
void LeiauteDevolucao::Executa()
{
    if (modelo.dialogo) {
        if (!tela.PrintDialog1.Execute())
            return;  // nothing printed, nothing written
        if (!tela.PrintDialog1.PrinterName.isEmpty())
            rd.ImpressoraSistema = tela.PrintDialog1.PrinterName;
        // Set on every run with a dialog, even to an empty name, so that a file chosen for an
        // earlier job does not stay in the printer object.
        rd.ArquivoSaida = tela.PrintDialog1.OutputFileName;
    }
    leiaute::DefinePagina(rd, modelo.pagina);
    if (modelo.previa)
        rd.OpcoesPreview.Preview = true;
    rd.Abrir();
    // The set-up is asked for only when the dialog has not already served that purpose. The job is
    // open by now, so a refusal has to abort it and not just return.
    if (!modelo.dialogo && modelo.setup && !rd.Setup()) {
        rd.Abortar();
        return;  // the user gave up the printer: nothing written
    }
    // The numbers first, drawn under the lock in a transaction of their own.
    leiaute::NumeracaoFormulario numeracao;
    std::vector<Impressao> impressoes;
    try {
        AbreDevolucoes();
        impressoes = Numera(numeracao);
    } catch (...) {
        // The job was opened before the query ran, so a failure in the SQL or in drawing a number
        // must abort it before the error travels on.
        rd.Abortar();
        throw;
    }
    TTransactionScope transacao(Banco());
    try {
        // Entry i belongs to the i-th row because Numera appended one entry per row and the cursor
        // has not been reopened since. Skipping a row here without advancing i would pair the
        // following returns with wrong numbers.
        std::size_t i = 0;
        for (devolucoes.First(); !devolucoes.Eof(); ++i) {
            // Set before the page is printed, since Cabecalho, Canhoto and Marca all read the
            // member.
            numero = impressoes[i].numero;
            ImprimeDevolucao();
            if (impressoes[i].grava)
                Marca();
            // The cursor moves first and a page break follows only if there is another return:
            // three returns give two breaks and no blank page at the end.
            devolucoes.Next();
            if (!devolucoes.Eof())
                rd.Novapagina();
        }
        devolucoes.Close();
    } catch (const LimiteExcedido &) {
        // This handler comes before the general one because the line limit is an expected end of
        // the run. Abort then leaves the method by its silent exception, so neither the sending
        // nor the commit below is reached.
        DesisteNoLimite(rd, transacao, numeracao);
        Abort();
    } catch (...) {
        rd.Abortar();
        throw;
    }
    // Without a sent job the marks made by Marca are rolled back and the drawn numbers returned,
    // in that order, and the run ends without an error.
    if (!Enviado(rd.Fechar())) {
        transacao.Rollback();
        numeracao.Devolve();
        return;
    }
    // The last numbers are confirmed before the commit, so they take effect together with the
    // marks. A reprint (grava false) or an entry with sequencia false leaves the company's last
    // number alone.
    for (const Impressao &im : impressoes)
        if (im.grava && im.sequencia)
            numeracao.Confirma(im.empresa, im.numero);
    transacao.Commit();
}

// Returns one Impressao per row, in cursor order. All rows are settled in one go, so a run of
// several returns takes the sequence's lock once and not once per page.
std::vector<LeiauteDevolucao::Impressao> LeiauteDevolucao::Numera(leiaute::NumeracaoFormulario &numeracao)
{
    std::vector<Impressao> r;
    // Prepara fills in number and flags but leaves empresa at 0, so it is set here for every case;
    // Executa needs it to confirm the number.
    auto passo = [&] {
        for (devolucoes.First(); !devolucoes.Eof(); devolucoes.Next()) {
            Impressao im = Prepara(numeracao);
            im.empresa = devolucoes.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt();
            r.push_back(im);
        }
    };
    // A first walk finds out whether any return draws a number. The lock is asked for only then,
    // so a run made up of reprints does not take it.
    bool sorteia = false;
    for (devolucoes.First(); !devolucoes.Eof(); devolucoes.Next())
        sorteia = sorteia || Sorteia();
    if (sorteia)
        numeracao.Sorteia(passo);
    else
        passo();
    return r;
}

// The model's flag is tested first, which spares forms without numbering the configuration lookup.
// A controla_formulario value that is empty or not a number converts to 0 and counts as not
// controlled. A return already marked 'I' gives false whatever the other settings are.
bool LeiauteDevolucao::Sorteia() const
{
    const Sorteio &s = modelo.sorteio;
    return s.sorteia && (!s.semControle || RetornaConfiguracao(QStringLiteral("controla_formulario")).toInt() == 0)
           && S("SITUACAO_DEVOLUCAO") != QLatin1String("I") && (!s.soGravando || Grava())
           && (!s.semTipoT || S("TIPO_NOTA") != QLatin1String("T"));
}

// The cases are tried in order: marking the situation alone, drawing a number, and otherwise the
// incoming invoice's own number. The initialisers follow the order numero, grava, empresa,
// sequencia.
LeiauteDevolucao::Impressao LeiauteDevolucao::Prepara(leiaute::NumeracaoFormulario &n)
{
    const Sorteio &s = modelo.sorteio;
    // Both the incoming invoice and the return must be free of 'C' to be marked. A return already
    // 'I' is marked again with the same value, and the last false keeps the company's sequence
    // where it is.
    if (modelo.soSituacao)
        return {V("NOTA_ENTRADA"), S("SITUACAO") != QLatin1String("C") && S("SITUACAO_DEVOLUCAO") != QLatin1String("C"), 0, false};
    // The model's flag is checked in addition to the virtual method, so a form that overrides
    // Sorteia while its model says sorteia = false must override Prepara as well to get a drawn
    // number.
    if (s.sorteia && Sorteia())
        return Proxima(n, s.gravaSorteado || Grava(), s.pulaSeisZeros);
    // For example, incoming invoice 4512 of a return marked 'I' prints as 4512 with grava false,
    // so Marca is not called and no sequence moves.
    return {V("NOTA_ENTRADA"), s.gravaEntrada && Grava(), 0, s.sequenciaEntrada};
}

// Draws for the incoming invoice's company, the same column that Numera stores in empresa, so the
// later confirmation concerns the same sequence. Return 57 is identified as "DV 57". The entry
// keeps sequencia at its default, true.
LeiauteDevolucao::Impressao LeiauteDevolucao::Proxima(leiaute::NumeracaoFormulario &n, bool grava, bool pulaSeisZeros)
{
    const qint64 id = devolucoes.FieldByName(QStringLiteral("ID_DEVOLUCAO_CLIENTE"))->AsLargeInt();
    return {n.Proximo(devolucoes.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt(), QStringLiteral("DV %1").arg(id), grava,
                      pulaSeisZeros, QStringLiteral("A devolução %1").arg(id)),
            grava};
}

bool LeiauteDevolucao::Grava() const
{
    const QString situacao = S("SITUACAO_DEVOLUCAO");
    return situacao != QLatin1String("I") && situacao != QLatin1String("C");
}

// Works on the current row of devolucoes and the member numero, so it must be called before the
// cursor moves on. It runs inside the transaction of Executa.
void LeiauteDevolucao::Marca()
{
    TQuery q;
    // With soSituacao the column numero_nota_entrada is not touched, since the form assigned no
    // number.
    if (modelo.soSituacao) {
        q.SQL.SetText(QStringLiteral("UPDATE erp_ven.devolucao_cliente SET situacao = 'I' WHERE id_devolucao_cliente = :id_devolucao_cliente"));
    } else {
        q.SQL.SetText(QStringLiteral("UPDATE erp_ven.devolucao_cliente SET situacao = 'I', numero_nota_entrada = :nota"
                                     " WHERE id_devolucao_cliente = :id_devolucao_cliente"));
        q.ParamByName(QStringLiteral("nota"))->SetAsFloat(numero);
    }
    q.ParamByName(QStringLiteral("id_devolucao_cliente"))->SetAsLargeInt(
        devolucoes.FieldByName(QStringLiteral("ID_DEVOLUCAO_CLIENTE"))->AsLargeInt());
    q.ExecSQL();
    // The company's last number moves when the job was sent (NumeracaoFormulario::Confirma).
    if (modelo.lotes) {
        TQuery l;
        l.SQL.SetText(QString::fromUtf8(kDocumentoLotes));
        // The conversion to an integer matters: QString::number on a double keeps six significant
        // digits, so 1234567 would be stored as "1.23457e+06".
        l.ParamByName(QStringLiteral("nota"))->SetAsString(QString::number(qint64(numero)));
        l.ParamByName(QStringLiteral("id_devolucao_cliente"))->SetAsLargeInt(
            devolucoes.FieldByName(QStringLiteral("ID_DEVOLUCAO_CLIENTE"))->AsLargeInt());
        l.ExecSQL();
    }
}

// The steps depend on each other: Itens sets linha and corpo, Observacoes continues from them, and
// the limit is checked once both have finished. Canhoto reads the rows of itens again. A form that
// overrides this has to keep that order.
void LeiauteDevolucao::ImprimeDevolucao()
{
    Cabecalho();
    Itens();
    Observacoes();
    VerificaLimite();
    Totais();
    Transportador();
    Referencias();
    Canhoto();
}

// The limits are inclusive and a zero turns each off: with limiteCorpo 20, a body of 20 lines
// passes and 21 throws. The two counters differ, since linha also moves for the further pieces of
// an ICMS observation, so a body within the line count can still be stopped by its position.
void LeiauteDevolucao::VerificaLimite() const
{
    // A body that would run into the total boxes stops the run like one over the line limit.
    if ((modelo.limiteCorpo > 0 && corpo > modelo.limiteCorpo) || (modelo.ultimaLinhaCorpo > 0 && linha > modelo.ultimaLinhaCorpo))
        throw LimiteExcedido{};
}

QString LeiauteDevolucao::Documento(const QString &tipoPessoa, const QString &d) { return DocumentoPorTipo(tipoPessoa, d); }

void LeiauteDevolucao::Cabecalho()
{
    // The list covers the cells of different forms. Poe ignores the names that the current table
    // lacks, so a form chooses its header fields through its table.
    Poe("xx", QStringLiteral("XX"));
    // The mask pads but does not cut: 1234 prints as 001234 and 1234567 prints with all seven
    // digits, while numero_seis gives 234567.
    Poe("numero", M("000000", numero));
    Poe("numero_seis", SeisUltimosDigitos(numero));
    Poe("natureza", S("DESCRICAO_NATUREZA_OPERACAO").left(40));
    Poe("cfop", S("CODIGO_NATUREZA_OPERACAO"));
    Poe("cliente", S("RAZAO_SOCIAL_CLIENTE"));
    Poe("cnpj", Documento(S("TIPO_PESSOA"), S("CGC_CLIENTE")));
    Poe("cnpj_gravado", S("CGC_CLIENTE"));
    Poe("emissao", Data(devolucoes.FindField(QStringLiteral("DATA_EMISSAO"))));
    Poe("endereco", S("ENDERECO_CLIENTE"));
    Poe("bairro", S("BAIRRO_CLIENTE"));
    Poe("cep", S("CEP_CLIENTE"));
    Poe("saida", Data(devolucoes.FindField(QStringLiteral("DATA_ENTRADA"))));
    Poe("cidade", S("CIDADE_CLIENTE"));
    Poe("fone", S("FONE_CLIENTE"));
    Poe("uf", S("UF_CLIENTE"));
    Poe("ie", S("INSCRICAO_ESTADUAL_CLIENTE"));
    Poe("hora", S("HORA_ENTRADA"));
}

// The query object is reused from one return to the next, so it is closed before its text changes.
// It is left open afterwards because Canhoto may list the products again.
void LeiauteDevolucao::AbreItens()
{
    itens.Close();
    itens.SQL.SetText(ConsultaItens());
    itens.ParamByName(QStringLiteral("id_devolucao_cliente"))->SetAsLargeInt(
        devolucoes.FieldByName(QStringLiteral("ID_DEVOLUCAO_CLIENTE"))->AsLargeInt());
    itens.Open();
}

void LeiauteDevolucao::Itens()
{
    AbreItens();
    linha = C("item_codigo").linha - 1;
    corpo = 0;
    for (itens.First(); !itens.Eof(); itens.Next()) {
        ++linha;
        ++corpo;
        // The kind of row is told from its columns: a product has a code, a discount has neither
        // code nor observation, and a row with just an observation is printed as text. A product's
        // own observation column is not printed here.
        if (!F(itens, "CODIGO_PRODUTO").isEmpty()) {
            LinhaProduto(itens);
        } else if (F(itens, "OBSERVACAO").isEmpty()) {
            // a discount of a returned invoice
            Poe("texto_descricao", F(itens, "DESCRICAO_PRODUTO").left(40), linha);
            const double desconto = itens.FieldByName(QStringLiteral("VALOR_DESCONTO"))->AsFloat();
            if (desconto > 0)
                Poe("texto_total", M("#,0.00;0", desconto), linha);
        } else {
            // The ICMS rule's observation, one piece a line at each carriage return; its further
            // lines move the band but are not counted against the limit.
            QString texto = RetiraCaracteresEspeciais(itens.FieldByName(QStringLiteral("OBSERVACAO"))->AsString());
            // Line feeds are dropped before splitting, so a carriage return followed by a line
            // feed breaks the line once and leaves no stray character in the next piece.
            texto.remove(QLatin1Char('\n'));
            const QStringList pedacos = texto.split(QLatin1Char('\r'));
            for (int i = 0; i < pedacos.size(); ++i) {
                if (i > 0)
                    ++linha;
                Poe("obs_corpo", pedacos[i], linha);
            }
        }
    }
    ++linha;
}

// The returned products, then one row per discount of the returned invoices (special discounts
// left out); or the products alone in their entry order.
QString LeiauteDevolucao::ConsultaItens() const
{
    const Banda &b = modelo.banda;
    if (b.soProdutos)
        return ProdutosDevolvidos(b) + QString::fromUtf8(kOrdemDeEntrada);
    // Column 11 is the product code and column 1 the item id. Discount rows have a null code,
    // which PostgreSQL sorts last in ascending order, so they follow the products.
    return ProdutosDevolvidos(b) + QStringLiteral("UNION ALL") + QString::fromUtf8(kDescontosDevolvidos) + QStringLiteral(" ORDER BY 11, 1\n");
}

void LeiauteDevolucao::LinhaProduto(TQuery &item) { PoeProduto(item, "item_", linha); }

// Used for the band with the prefix "item_" and for the stub with "lista_", so both show a product
// by the same rules. It reads the row that item stands on and changes neither linha nor corpo.
void LeiauteDevolucao::PoeProduto(TQuery &item, std::string_view prefixo, int l)
{
    auto poe = [&](std::string_view nome, const QString &texto) { Poe(std::string(prefixo).append(nome), texto, l); };
    const Produto &p = modelo.produto;
    auto v = [&](const char *campo) { return ValorCampo(item, campo); };
    // A rate as its mask says, or whole with "%" ("%" alone without one).
    auto taxa = [&](const char *campo, const char *mascara) {
        // A column that the form's statement lacks is formatted as 0 when there is a mask, and
        // printed as a lone "%" when there is none.
        TField *f = item.FindField(QString::fromLatin1(campo));
        if (mascara)
            return M(mascara, f ? f->AsFloat() : 0);
        return !f || f->IsNull() ? QStringLiteral("%") : M("0%", f->AsFloat());
    };
    const bool quilo = p.quilo > 0 && F(item, "CODIGO_UNIDADE_MEDIDA") == QLatin1String("KG");
    // The general cut comes first and the kilo cut is applied to its result, so a quilo larger
    // than a non-zero descricao has no effect. With quilo 25, the text is at most 25 characters,
    // then " - " and the quantity.
    const QString descricao = p.descricao > 0 ? F(item, "DESCRICAO_PRODUTO").left(p.descricao) : F(item, "DESCRICAO_PRODUTO");
    poe("codigo", p.codigo ? M(p.codigo, v("CODIGO_PRODUTO")) : F(item, "CODIGO_PRODUTO"));
    poe("descricao", quilo ? descricao.left(p.quilo) + QStringLiteral(" - ") + M("00#.###", v("QUANTIDADE")) : descricao);
    // For a kilo product the quantity already stands in the description, so the quantity cell
    // receives the weight, or stays blank when the form has a separate cell for it.
    if (quilo && Tem(std::string(prefixo).append("peso_kg")))
        poe("peso_kg", M(p.peso, v("PESO")));
    else if (quilo)
        poe("quantidade", M(p.peso, v("PESO")));
    else if (!p.semQuantidadeZero || v("QUANTIDADE") != 0)
        poe("quantidade", M(p.quantidade, v("QUANTIDADE")));
    // Looked up with FindField because the family's band has no such column; it is printed only
    // for a form whose statement supplies it.
    if (TField *natureza = item.FindField(QStringLiteral("CODIGO_NATUREZA_OPERACAO")))
        poe("cfop", natureza->AsString());  // as formatted, its sign's blank kept
    poe("classificacao", F(item, "CLASSIFICACAO_FISCAL").left(5));
    poe("codigo_classificacao", F(item, "CODIGO_CLASSIFICACAO"));
    poe("st", F(item, "CODIGO_SITUACAO_TRIBUTARIA"));
    poe("unidade", F(item, "CODIGO_UNIDADE_MEDIDA").left(3));
    poe("peso", M(p.peso, v("PESO")));
    poe("unitario", M("###,###,##0.00", v("VALOR_UNITARIO")));
    poe("total", M("###,###,##0.00", v("VALOR_TOTAL_PRODUTO")));
    // SUFRAMA is read from the return's row, not the item's, so the rate disappears from every
    // product of that customer. The whole-number rate on the next cell is not affected.
    if (!p.semIcmsSuframa || S("SUFRAMA").isEmpty())
        poe("icms", taxa("ALIQUOTA_ICMS", p.icms));
    poe("icms_inteiro", taxa("ALIQUOTA_ICMS", "#0"));
    poe("aliquota_ipi", taxa("ALIQUOTA_IPI", nullptr));
    poe("ipi_produto", taxa("ALIQUOTA_IPI_PRODUTO", "#0"));
    poe("ipi", M("###,##0.00", v("VALOR_IPI")));
}

// Continues below the band, and each piece counts in both linha and corpo. With a width of 60, a
// text of 130 characters takes three lines of 60, 60 and 10, cut without regard to words.
void LeiauteDevolucao::Observacoes()
{
    QString resto = JuntaLinhas(S("OBSERVACOES")).trimmed();
    // The width must be positive, because the loop ends only when each pass shortens resto.
    const int largura = C("observacao").largura;
    while (!resto.isEmpty()) {
        ++linha;
        ++corpo;
        Poe("observacao", resto.left(largura), linha);
        resto = resto.mid(largura);
    }
}

// Unlike Observacoes, this prints in a fixed cell: text beyond its number of lines is dropped, and
// linha and corpo do not move, so it does not count against the body limit.
void LeiauteDevolucao::ObservacaoDevolucao(std::string_view nome)
{
    const Celula &c = C(nome);
    PoeLinhas(nome, Pedacos(JuntaLinhas(S("OBSERVACAO_DEVOLUCAO")), c.largura, c.linhas));
}

QStringList LeiauteDevolucao::Pedacos(const QString &texto, int largura, int maximo)
{
    // The namespace has to be written out; the bare name would find this member and call itself.
    return saida::Pedacos(texto, largura, maximo);
}

// Closes first, so a form can use the same query for one return after another. The statement must
// contain the named parameter.
void LeiauteDevolucao::Abre(TQuery &q, const QString &sql, const char *parametro, qint64 valor)
{
    q.Close();
    q.SQL.SetText(sql);
    q.ParamByName(QString::fromLatin1(parametro))->SetAsLargeInt(valor);
    q.Open();
}

// Does not compare the pieces with the cell's number of lines; the caller cuts the list
// beforehand, as ObservacaoDevolucao does.
void LeiauteDevolucao::PoeLinhas(std::string_view nome, const QStringList &pedacos)
{
    for (int i = 0; i < pedacos.size(); ++i)
        Poe(nome, pedacos[i], C(nome).linha + i);
}

void LeiauteDevolucao::Totais()
{
    const QString mascara = QStringLiteral("###,###,##0.00");
    Poe("base_icms", FormatFloat(mascara, V("BASE_ICMS")));
    Poe("icms", FormatFloat(mascara, V("IMPOSTO_ICMS")));
    // The two substitution columns belong to the family's statement and not to the parts that
    // MontaDevolucoes adds, so a form with its own columns either selects them or turns
    // substituicao off.
    Poe("base_st", modelo.substituicao ? FormatFloat(mascara, V("BASE_ICMS_SUBSTITUICAO")) : QStringLiteral("0,00"));
    Poe("icms_st", modelo.substituicao ? FormatFloat(mascara, V("IMPOSTO_ICMS_SUBSTITUICAO")) : QStringLiteral("0,00"));
    Poe("total_produtos", FormatFloat(mascara, V("TOTAL_PRODUTOS")));
    Poe("frete", FormatFloat(mascara, V("FRETE")));
    Poe("seguro", QStringLiteral("0,00"));
    Poe("ipi_zero", QStringLiteral("0,00"));
    Poe("despesas", FormatFloat(mascara, V("DESPESAS_ACESSORIAS")));
    Poe("ipi", FormatFloat(mascara, V("VALOR_TOTAL_IPI")));
    Poe("total_nota", FormatFloat(mascara, V("VALOR_TOTAL")));
}

void LeiauteDevolucao::Transportador()
{
    // The carrier block is placed by a shared routine that receives Poe as a function, so its
    // texts still go through this form's cell table. Name, document and registration are passed
    // ready because the document depends on the form.
    PoeTransportador([this](std::string_view celula, const QString &texto) { Poe(celula, texto); }, devolucoes,
                     S("RAZAO_SOCIAL_TRANSPORTADORA"), DocumentoTransportador(), S("INSCRICAO_ESTADUAL_TRANSP"));
    // The two volume cells have different sources: this one adds up the returned item quantities,
    // while volumes_notas adds up the volumes of the returned invoices as a whole, even when just
    // part of the goods came back.
    Poe("volumes", FormatFloat(QStringLiteral("0.###"), V("QUANTIDADE_VOLUMES")));
    Poe("volumes_notas", S("VOLUMES_NOTAS"));  // as the sum gives it, none without one
    Poe("especie", S("ESPECIE_VOLUMES"));
    if (PesoBruto())
        Poe("peso_bruto", M(MascaraPesos(), V("PESO_BRUTO")));
    Poe("peso_liquido", M(MascaraPesos(), V("PESO_LIQUIDO")));
}

// Cnpj formats whatever is stored except an empty text or a single dot. PorEntidade formats by the
// carrier's entity type, 'J' as CNPJ and 'F' as CPF, and leaves a document without digits or with
// another type as stored.
QString LeiauteDevolucao::DocumentoTransportador() const
{
    QString documento = S("CGC_TRANSPORTADORA"), tipo = S("TIPO_ENTIDADE_TRANSPORTADORA");
    switch (modelo.transportadora) {
    case FormaDocumento::Gravado:
        break;
    case FormaDocumento::Cnpj:
        if (documento != QLatin1String(".") && !documento.isEmpty())
            return FormataCNPJ(documento);
        break;
    case FormaDocumento::PorEntidade:
        if (!documento.contains(QRegularExpression(QStringLiteral("\\d"))))
            break;
        return tipo == QLatin1String("J") ? FormataCNPJ(documento) : tipo == QLatin1String("F") ? FormataCPF(documento) : documento;
    }
    return documento;
}

void LeiauteDevolucao::Referencias()
{
    // Reset for each return, since the member would otherwise keep the previous page's count when
    // this one leaves early.
    referencias = 0;
    if (!Tem("referencias"))
        return;
    TQuery q;
    q.SQL.SetText(QString::fromUtf8(kReferencias));
    q.ParamByName(QStringLiteral("id_devolucao_cliente"))->SetAsLargeInt(
        devolucoes.FieldByName(QStringLiteral("ID_DEVOLUCAO_CLIENTE"))->AsLargeInt());
    q.Open();
    if (q.Eof())
        return;
    Poe("referencias_titulo", QStringLiteral("ENTRADA DEVOLUCAO REFERENTE A:"));
    const Celula &c = C("referencias");
    for (int l = c.linha; !q.Eof() && l < c.linha + c.linhas; ++l, q.Next(), ++referencias)
        Poe("referencias", QStringLiteral("NOTA FISCAL Nro. ") + F(q, "NOTA_SAIDA") + QStringLiteral(" EMITIDA EM: ")
                               + Data(q.FieldByName(QStringLiteral("DATA_EMISSAO"))),
            l);
}

void LeiauteDevolucao::Canhoto()
{
    Poe("canhoto_numero", M("000000", numero));
    if (!Tem("lista_codigo"))
        return;
    const Celula &lista = C("lista_codigo");
    int l = lista.linha;
    // Rewinds the rows that Itens read and stops when the list is full. The line advances for a
    // row without a code too, so such a row leaves a gap in the list.
    for (itens.First(); !itens.Eof() && l < lista.linha + lista.linhas; itens.Next(), ++l)
        if (!F(itens, "CODIGO_PRODUTO").isEmpty())
            PoeProduto(itens, "lista_", l);
}

// ---- helpers ---------------------------------------------------------------------------------

const Celula &LeiauteDevolucao::C(std::string_view nome) const { return CelulaDe(modelo.celulas, nome); }

bool LeiauteDevolucao::Tem(std::string_view nome) const { return Procura(modelo.celulas, nome) != nullptr; }

void LeiauteDevolucao::Poe(std::string_view nome, const QString &texto, int l)
{
    if (const Celula *c = Procura(modelo.celulas, nome))
        Imprime(rd, *c, texto, l);
}

// Reads the current row of devolucoes, as V does, so both depend on the cursor being open and on
// the return being printed. Item rows go through F instead.
QString LeiauteDevolucao::S(const char *campo) const { return TextoCampo(devolucoes, campo); }
double LeiauteDevolucao::V(const char *campo) const { return ValorCampo(devolucoes, campo); }

QString LeiauteDevolucao::M(const char *mascara, double valor) { return FormatFloat(QString::fromLatin1(mascara), valor); }

QString LeiauteDevolucao::F(TQuery &q, const char *campo) { return TextoCampo(q, campo); }

}  // namespace devolucao
