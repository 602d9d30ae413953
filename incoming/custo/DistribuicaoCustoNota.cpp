/*
 * Rules and queries for charging an incoming invoice's cost to commitments, ledger accounts and
 * cost objects, at two levels: rows of the invoice itself and rows of its items. Row checks join
 * SQL conditions built as text with parameters bound by name, and answer with the first refusal or
 * with none. Item checks compare amounts as formatted text, with separate functions reading the
 * sums they need. Nothing is kept between calls: the database and the arguments carry the state,
 * and AjustaRestoObjetoCusto is the one function that writes.
 */
#include "DistribuicaoCustoNota.h"

#include "Format.h"
#include "TField.h"
#include "TQuery.h"
#include "U_ERP_Sessao.h"

#include <initializer_list>
#include <memory>
#include <utility>

namespace notaentrada {

namespace {

using Parametros = std::initializer_list<std::pair<const char *, QVariant>>;

// Callers may pass more values than the SQL uses: NOTA, for instance, is given even when
// referenciada is 0 and no condition mentions it. The reverse is not covered, so a parameter in
// the SQL without a value in the list stays unset. The returned pointer owns the query and has to
// outlive the reads of its Fields.
std::unique_ptr<TQuery> abre(const QString &sql, Parametros parametros)
{
    auto q = std::make_unique<TQuery>();
    q->SQL.SetText(sql);
    for (const auto &[nome, valor] : parametros)
        if (TParam *p = q->Params.FindParam(QString::fromLatin1(nome)))  // a condition may leave one out
            p->SetAsVariant(valor);
    q->Open();
    return q;
}

bool existe(const QString &sql, Parametros parametros) { return !abre(sql, parametros)->IsEmpty(); }

// Blank text counts as no value, so a field holding only spaces becomes null. Zero stays a value,
// because its text is "0".
QVariant nulo(const QVariant &v) { return v.isNull() || v.toString().trimmed().isEmpty() ? QVariant() : v; }

}  // namespace

// The result is compared with funcionario.username as it stands in CondicaoObjetoDoUsuario, so a
// match depends on user names being stored in upper case without outer spaces.
QString UsuarioDistribuicao() { return UsuarioAtual().trimmed().toUpper(); }

// A fragment to join with AND to a query whose account table has the alias given in a. It admits
// accounts of the invoice's company, or of a company that lists it as a branch, and only accounts
// without children. The query has to bind EMPRESA, and also NOTA when referenciada is 1 or 2.
QString CondicaoContaDaNota(const QString &a, int referenciada)
{
    QString c = QStringLiteral(
                    "(%1.codigo_empresa = :EMPRESA OR %1.codigo_empresa IN (SELECT fi.codigo_empresa FROM erp_fis.filial fi\n"
                    "   WHERE fi.codigo_empresa_filial = :EMPRESA))\n"
                    " AND erp_fis.pkg_conta_contabil__possui_filhos(%1.codigo_conta_contabil) = 0")
                    .arg(a);
    const QString r = CondicaoContaReferenciada(a, referenciada);
    if (!r.isEmpty())
        c += QStringLiteral("\n AND ") + r;
    return c;
}

// Value 1 keeps the accounts already charged on the invoices related to this one; value 2 keeps
// the stock expense accounts of the groups its materials belong to. Any other value gives empty
// text, meaning no restriction, so callers must test for it before adding an AND. With doMaterial,
// value 2 is narrowed to one material and the query needs MATERIAL bound as well.
QString CondicaoContaReferenciada(const QString &a, int referenciada, bool doMaterial)
{
    if (referenciada == 1)
        return QStringLiteral("%1.codigo_conta_contabil IN (SELECT rc.codigo_conta_contabil FROM erp_mat.nota_entrada_custo rc\n"
                              "   JOIN erp_mat.nota_entrada_documentos rd ON rd.nota_entrada_relacionada = rc.sequencial_nota_entrada\n"
                              "  WHERE rd.sequencial_nota_entrada = :NOTA)")
            .arg(a);
    if (referenciada == 2)
        return QStringLiteral("%1.codigo_conta_contabil IN (SELECT g.conta_despesa_estoque FROM erp_mat.grupo_conta_contabil g\n"
                              "   JOIN erp_mat.material m ON m.codigo_familia = g.codigo_familia AND m.codigo_grupo = g.codigo_grupo\n"
                              "   JOIN erp_mat.item_entrada ie ON ie.codigo_material = m.codigo_material\n"
                              "  WHERE ie.sequencial_nota_entrada = :NOTA AND g.codigo_empresa = :EMPRESA%2)")
            .arg(a, doMaterial ? QStringLiteral(" AND ie.codigo_material = :MATERIAL") : QString());
    return QString();
}

// The argument is pasted into the SQL, so it must be a column with its table alias, not a value.
// The enclosing query binds USUARIO with the text from UsuarioDistribuicao.
QString CondicaoObjetoDoUsuario(const QString &coluna)
{
    return QStringLiteral("%1 IN (SELECT ocf.codigo_objeto_custo FROM erp_ger.objeto_custo_funcionario ocf\n"
                          "   JOIN erp_rh.funcionario fu ON fu.codigo_funcionario = ocf.codigo_funcionario\n"
                          "  WHERE fu.username = :USUARIO)")
        .arg(coluna);
}

// Looks up the account whose number equals the commitment, which is how the unified chart ties the
// two together. A blank commitment or an unknown number returns the structure as constructed, so
// callers should look at existe before relying on the account code.
PropriedadesConta LePropriedadesConta(const QVariant &empenho, qint64 empresa)
{
    PropriedadesConta p;
    if (nulo(empenho).isNull())
        return p;
    // The same number may exist in the company and in one that lists it as a branch. The
    // descending sort on the comparison puts the company's own account first, and the lowest code
    // settles a tie.
    auto q = abre(QStringLiteral(
                      "SELECT c.codigo_conta_contabil, c.conta, coalesce(c.possui_centro_custo, 0),\n"
                      "       (SELECT count(*) FROM erp_fis.conta_contabil_objeto_custo o\n"
                      "         WHERE o.codigo_conta_contabil = c.codigo_conta_contabil),\n"
                      "       (SELECT min(o.codigo_objeto_custo) FROM erp_fis.conta_contabil_objeto_custo o\n"
                      "         WHERE o.codigo_conta_contabil = c.codigo_conta_contabil)\n"
                      "  FROM erp_fis.conta_contabil c\n"
                      " WHERE c.conta = :E AND (c.codigo_empresa = :EMPRESA OR c.codigo_empresa IN (SELECT fi.codigo_empresa\n"
                      "        FROM erp_fis.filial fi WHERE fi.codigo_empresa_filial = :EMPRESA))\n"
                      " ORDER BY (c.codigo_empresa = :EMPRESA) DESC, c.codigo_conta_contabil LIMIT 1"),
                  {{"E", empenho.toLongLong()}, {"EMPRESA", empresa}});
    if (q->IsEmpty())
        return p;
    p.existe = true;
    p.codigoContaContabil = q->Fields[0]->AsVariant();
    p.conta = q->Fields[1]->AsString();
    p.possuiCentroCusto = q->Fields[2]->AsInteger();
    p.possuiObjetoCusto = q->Fields[3]->AsInteger();
    // Only a count of exactly 1 lets the cost object be named without asking; min() in the query
    // then returns that single one. With two or more, the minimum would be an arbitrary pick and
    // is ignored.
    if (p.possuiObjetoCusto == 1) {
        p.objetoCustoUnico = q->Fields[4]->AsVariant();
        auto d = abre(QStringLiteral("SELECT descricao FROM erp_ger.objeto_custo WHERE codigo_objeto_custo = :O"),
                      {{"O", p.objetoCustoUnico}});
        p.descricaoObjetoUnico = d->IsEmpty() ? QString() : d->Fields[0]->AsString();
    }
    return p;
}

// The answer feeds the referenciada argument of the account conditions. No row counts as 0, which
// adds no restriction.
int NotaReferenciada(qint64 nota)
{
    auto q = abre(QStringLiteral("SELECT erp_mat.pkg_nota_entrada__verificanotareferenciada(:N)"), {{"N", nota}});
    return q->IsEmpty() ? 0 : q->Fields[0]->AsInteger();
}

// Checks run in a fixed order and the first refusal ends them, so the user sees one message at a
// time. codigoContaContabil is cleared at the start and filled once the account number passes, but
// a later check can still refuse the row. The caller must therefore look at the result before
// using the code.
std::optional<RecusaDistribuicao> ValidaLinhaDistribuicao(const ContextoDistribuicao &c, const LinhaDistribuicao &l,
                                                          QVariant &codigoContaContabil)
{
    const QVariant empenho = nulo(l.empenho), objeto = nulo(l.objetoCusto);
    const QString usuario = UsuarioDistribuicao();
    codigoContaContabil = QVariant();
    // 1. Commitment with cost object.
    if (!empenho.isNull() && !objeto.isNull()) {
        // With separate charts the pair must be registered in empenho_conta for the company, and
        // the cost object must also be assigned to the user.
        if (!c.unificado) {
            if (!existe(QStringLiteral("SELECT 1 FROM erp_ger.empenho_conta ec WHERE ec.codigo_empenho = :E\n"
                                       "   AND ec.codigo_empresa = :EMPRESA AND ec.codigo_objeto_custo = :O AND ") +
                            CondicaoObjetoDoUsuario(QStringLiteral("ec.codigo_objeto_custo")),
                        {{"E", empenho}, {"EMPRESA", c.empresa}, {"O", objeto}, {"USUARIO", usuario}}))
                return RecusaDistribuicao{QStringLiteral("Objeto Custo e Empenho não cadastrados ou não permitido para o usuário!"),
                                          mtWarning, CampoDistribuicao::ObjetoCusto};
        } else {
            // An account without linked cost objects combines with whichever active object the
            // user holds; once it has links, the object must be among them.
            const bool combina = existe(
                QStringLiteral("SELECT 1 FROM erp_ger.objeto_custo oc, erp_fis.conta_contabil cc\n"
                               " WHERE oc.codigo_objeto_custo = :O AND oc.ativo = 1 AND ") +
                    CondicaoObjetoDoUsuario(QStringLiteral("oc.codigo_objeto_custo")) +
                    QStringLiteral("\n   AND cc.conta = :E AND ") + CondicaoContaDaNota(QStringLiteral("cc"), c.referenciada) +
                    QStringLiteral("\n   AND (NOT EXISTS (SELECT 1 FROM erp_fis.conta_contabil_objeto_custo x\n"
                                   "                   WHERE x.codigo_conta_contabil = cc.codigo_conta_contabil)\n"
                                   "        OR EXISTS (SELECT 1 FROM erp_fis.conta_contabil_objeto_custo x\n"
                                   "                   WHERE x.codigo_conta_contabil = cc.codigo_conta_contabil\n"
                                   "                     AND x.codigo_objeto_custo = oc.codigo_objeto_custo))"),
                {{"O", objeto}, {"USUARIO", usuario}, {"E", empenho}, {"EMPRESA", c.empresa}, {"NOTA", c.nota}});
            if (!combina && c.contaNota.possuiObjetoCusto > 1)
                return RecusaDistribuicao{
                    QStringLiteral("Objeto Custo e Conta Contábil não cadastrados ou não permitido para o usuário!"), mtWarning,
                    CampoDistribuicao::ObjetoCusto};
        }
    }
    // 2. The commitment's group: expenses or non-operating.
    if (!empenho.isNull() &&
        !existe(QStringLiteral("SELECT 1 FROM erp_ger.empenho e JOIN erp_ger.grupo_empenho g\n"
                               "    ON g.codigo_grupo_empenho = e.codigo_grupo_empenho\n"
                               " WHERE e.codigo_empenho = :E AND g.tipo IN ('D', 'I')"),
                {{"E", empenho}}))
        return RecusaDistribuicao{
            QStringLiteral("O empenho deve pertencer a um grupo de empenho do tipo 'Despesas' ou 'Não Operacionais' !"), mtError,
            CampoDistribuicao::Nenhum};
    // 3. The account number.
    if (!l.conta.trimmed().isEmpty()) {
        bool ok = false;
        // Text that is not a whole number is looked up as account -1, so "12a" normally ends in
        // the invalid-account message instead of a conversion error.
        const qint64 numero = l.conta.trimmed().toLongLong(&ok);
        // Column 2 is the child-account answer, so an account at the last level wins over one with
        // children before the company is considered. If the number is a parent account in the
        // company but a last-level one in the company that lists it as a branch, the latter is
        // taken. The last-level refusal below thus arises when no match is free of children.
        auto q = abre(QStringLiteral("SELECT c.codigo_conta_contabil, erp_fis.pkg_conta_contabil__possui_filhos(c.codigo_conta_contabil)\n"
                                     "  FROM erp_fis.conta_contabil c\n"
                                     " WHERE c.conta = :C AND (c.codigo_empresa = :EMPRESA OR c.codigo_empresa IN (\n"
                                     "       SELECT fi.codigo_empresa FROM erp_fis.filial fi WHERE fi.codigo_empresa_filial = :EMPRESA))\n"
                                     " ORDER BY 2, (c.codigo_empresa = :EMPRESA) DESC, 1 LIMIT 1"),
                      {{"C", ok ? QVariant(numero) : QVariant(-1)}, {"EMPRESA", c.empresa}});
        if (q->IsEmpty())
            return RecusaDistribuicao{QStringLiteral("Conta Contábil inválida !"), mtError, CampoDistribuicao::Conta};
        if (q->Fields[1]->AsInteger() != 0)
            return RecusaDistribuicao{QStringLiteral("Conta Contábil não é do último nível !"), mtError, CampoDistribuicao::Conta};
        codigoContaContabil = q->Fields[0]->AsVariant();
    }
    // 4. The unified chart: the account decides the cost object.
    if (c.unificado) {
        // The properties come from the row's commitment, not from the account number typed in
        // l.conta.
        const PropriedadesConta p = LePropriedadesConta(empenho, c.empresa);
        // Once the account has linked cost objects, the row must name one of them and it must be
        // active. A missing object is refused just like a foreign one.
        if (p.possuiObjetoCusto > 0 &&
            (objeto.isNull() ||
             !existe(QStringLiteral("SELECT 1 FROM erp_fis.conta_contabil_objeto_custo x JOIN erp_ger.objeto_custo oc\n"
                                    "    ON oc.codigo_objeto_custo = x.codigo_objeto_custo AND oc.ativo = 1\n"
                                    " WHERE x.codigo_conta_contabil = :CC AND x.codigo_objeto_custo = :O"),
                     {{"CC", p.codigoContaContabil}, {"O", objeto}})))
            return RecusaDistribuicao{
                QStringLiteral("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! "), mtError,
                CampoDistribuicao::Nenhum};
        if (p.possuiCentroCusto == 0 && !objeto.isNull())
            return RecusaDistribuicao{QStringLiteral("Objeto de Custo não Permitido! A Conta Contábil ") + empenho.toString() +
                                          QStringLiteral(" não requer Objeto de Custo! Verifique o Cadastro de Plano de Contas !"),
                                      mtError, CampoDistribuicao::Nenhum};
        // The commitment must be active, flagged as financial, and share its number with an
        // account that meets the invoice's account condition.
        if (!empenho.isNull() &&
            !existe(QStringLiteral("SELECT 1 FROM erp_ger.empenho e, erp_fis.conta_contabil cc\n"
                                   " WHERE e.codigo_empenho = :E AND e.ativo = 1 AND e.tipo_empenho_financeiro = 1\n"
                                   "   AND cc.conta = e.codigo_empenho AND ") +
                        CondicaoContaDaNota(QStringLiteral("cc"), c.referenciada),
                    {{"E", empenho}, {"EMPRESA", c.empresa}, {"NOTA", c.nota}}))
            return RecusaDistribuicao{
                QStringLiteral("Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É "
                               "necessário configurá-la no cadastro de Plano de Contas! "),
                mtError, CampoDistribuicao::Nenhum};
    }
    return std::nullopt;
}

// Both figures come from stored data in one query, so rows still being edited do not count. An
// invoice without rows has 0 distributed.
TotalDistribuicao LeTotalDistribuicao(qint64 nota)
{
    TotalDistribuicao t;
    auto q = abre(QStringLiteral("SELECT coalesce(n.valor_total, 0),\n"
                                 "       coalesce((SELECT sum(c.valor) FROM erp_mat.nota_entrada_custo c\n"
                                 "                  WHERE c.sequencial_nota_entrada = n.sequencial_nota_entrada), 0)\n"
                                 "  FROM erp_mat.nota_entrada n WHERE n.sequencial_nota_entrada = :N"),
                  {{"N", nota}});
    if (!q->IsEmpty()) {
        t.valorNota = q->Fields[0]->AsCurrency();
        t.distribuido = q->Fields[1]->AsCurrency();
    }
    return t;
}

// Also serves as the comparison form for the item checks: amounts that agree to two decimals are
// equal, so 10.004 matches 10.00.
QString TextoRateio(Currency v) { return FormatCurr(QStringLiteral("##,###,###,##0.00"), v); }

namespace {

// With a total of 100, invoice discount share 5, freight 10, accessory expenses 2, no icmsSt and 3
// of icmsStRetido, the cost is 107, or 110 with comStRetido.
Currency custoItem(const ItemCusto &i, const NotaCusto &n, bool comStRetido)
{
    Currency v = i.valorTotal;
    // The item's discount share counts only when the invoice itself has a discount and a positive
    // base of products plus services.
    if (n.descontos > Currency() && n.totalProdutos + n.valorServico > Currency())
        v -= i.descontoNota;
    v += i.valorFrete + i.despesasAcessorias;
    // The retained tax is added only if the item has no positive icmsSt.
    if (comStRetido && !(i.icmsSt > Currency()))
        v += i.icmsStRetido;
    return v;
}

}  // namespace

// A zero total gives empty text rather than a formatted zero, so it never equals a sum formatted
// by TextoRateio.
QString TextoCustoItem(const ItemCusto &i, const NotaCusto &n, bool comStRetido)
{
    if (i.valorTotal == Currency())
        return QString();
    return TextoRateio(custoItem(i, n, comStRetido));
}

// Rows are matched by invoice, material and warehouse together. An aggregate without GROUP BY
// returns one row even when nothing matches, so the fields can be read without an emptiness test;
// existe tells no rows apart from rows that add up to zero.
SomaRateioItem LeSomaRateioItem(qint64 nota, const QVariant &material, const QVariant &almoxarifado)
{
    SomaRateioItem s;
    auto q = abre(QStringLiteral("SELECT count(*), coalesce(sum(valor), 0), coalesce(sum(quantidade_os_manutencao), 0)\n"
                                 "  FROM erp_mat.objeto_custo_item_entrada\n"
                                 " WHERE sequencial_nota_entrada = :N AND codigo_material = :M AND codigo_almoxarifado = :A"),
                  {{"N", nota}, {"M", material}, {"A", almoxarifado}});
    s.existe = q->Fields[0]->AsInteger() > 0;
    s.valor = q->Fields[1]->AsCurrency();
    s.quantidadeOs = q->Fields[2]->AsCurrency();
    return s;
}

// A difference in value only fills aviso; a difference in quantity is what clears passa and fills
// erro. Both can be set for the same item.
ResultadoRateioItem VerificaRateioItem(const ItemCusto &i, const NotaCusto &n, const SomaRateioItem &s,
                                       bool exigeOsAplicacaoDireta, bool notaFechada)
{
    ResultadoRateioItem r;
    const QString distribuido = TextoRateio(s.valor);
    // An item without merchandise value leaves here, before the quantity check, and gets a notice
    // only if distribution rows exist.
    if (i.valorMercadoria == Currency()) {
        if (s.existe)
            r.aviso = QStringLiteral("O total do rateio custo ( ") + distribuido + QStringLiteral(" ) não confere com o \n") +
                      QStringLiteral("valor da nota ( 0,00 ) !");
        return r;
    }
    const QString custo = TextoCustoItem(i, n, true);
    if (custo != distribuido)
        r.aviso = QStringLiteral("O total do rateio custo ( ") + distribuido + QStringLiteral(" ) não confere com o \n") +
                  QStringLiteral("valor da nota ( ") + custo + QStringLiteral(" ) !");
    // Blocks only when service orders are required for direct application and the invoice is still
    // open. For example, 10 converted units against 8 on service orders refuse the item.
    if (i.quantidadeConversao != s.quantidadeOs && exigeOsAplicacaoDireta && !notaFechada) {
        r.passa = false;
        r.erro = QStringLiteral("A quantidade ( ") + CurrToStr(s.quantidadeOs) +
                 QStringLiteral(" ) da ordem de serviço na distribuição não confere com a \n") + QStringLiteral("quantidade do item ( ") +
                 CurrToStr(i.quantidadeConversao) + QStringLiteral(" ) ! Por Favor verifique!");
    }
    return r;
}

// Retained ICMS ST is left out here, while VerificaRateioItem counts it; the item in the example
// of custoItem is compared at 107 here and at 110 there.
bool ItemComDivergenciaRateio(const ItemCusto &i, const NotaCusto &n, Currency somaRateio)
{
    return TextoCustoItem(i, n, false) != TextoRateio(somaRateio);
}

// Covers items whose invoice category asks for cost objects per item, plus items applied directly.
// The LEFT JOIN keeps invoices without a category, whose direct-application items still count. A
// material present in two warehouses is tested per item and can be listed twice.
QStringList ItensComDivergenciaRateio(qint64 nota)
{
    QStringList materiais;
    auto q = abre(QStringLiteral(
                      "SELECT i.codigo_material, coalesce(i.valor_mercadoria, 0), coalesce(i.valor_total, 0),\n"
                      "       coalesce(i.desconto_nota, 0), coalesce(i.valor_frete, 0), coalesce(i.despesas_acessorias, 0),\n"
                      "       coalesce(n.descontos, 0), coalesce(n.total_produtos, 0), coalesce(n.valor_servico, 0),\n"
                      "       coalesce((SELECT sum(o.valor) FROM erp_mat.objeto_custo_item_entrada o\n"
                      "                  WHERE o.sequencial_nota_entrada = i.sequencial_nota_entrada\n"
                      "                    AND o.codigo_material = i.codigo_material\n"
                      "                    AND o.codigo_almoxarifado = i.codigo_almoxarifado), 0)\n"
                      "  FROM erp_mat.item_entrada i\n"
                      "  JOIN erp_mat.nota_entrada n ON n.sequencial_nota_entrada = i.sequencial_nota_entrada\n"
                      "  LEFT JOIN erp_mat.categoria_nota_entrada c ON c.sequencial_categoria_entrada = n.sequencial_categoria_entrada\n"
                      " WHERE i.sequencial_nota_entrada = :N\n"
                      "   AND (coalesce(c.objeto_custo_item_nota_entrada, 0) = 1 OR coalesce(i.aplicacao_direta, 0) = 1)\n"
                      " ORDER BY i.sequencial_item_entrada"),
                  {{"N", nota}});
    for (; !q->Eof(); q->Next()) {
        // The ICMS fields are not read, because ItemComDivergenciaRateio computes the cost without
        // the retained tax.
        ItemCusto i;
        i.valorMercadoria = q->Fields[1]->AsCurrency();
        i.valorTotal = q->Fields[2]->AsCurrency();
        i.descontoNota = q->Fields[3]->AsCurrency();
        i.valorFrete = q->Fields[4]->AsCurrency();
        i.despesasAcessorias = q->Fields[5]->AsCurrency();
        // Filled by position: columns 6 to 8 of the SELECT must stay in the member order of
        // NotaCusto.
        const NotaCusto n{q->Fields[6]->AsCurrency(), q->Fields[7]->AsCurrency(), q->Fields[8]->AsCurrency()};
        if (ItemComDivergenciaRateio(i, n, q->Fields[9]->AsCurrency()))
            materiais << q->Fields[0]->AsString();
    }
    return materiais;
}

// Empty text means there is nothing to report, so the caller can test the message itself.
QString MensagemDivergenciaRateio(const QStringList &materiais)
{
    if (materiais.isEmpty())
        return QString();
    return QStringLiteral("Existem os itens (") + materiais.join(QLatin1Char(',')) +
           QStringLiteral(") com divergência de rateio de custo. Necessário ajustar antes de adicionar os títulos a pagar!");
}

// Puts the rounding rest of an item on its distribution row with the highest id and returns the
// amount added, or zero when nothing was changed. With a total of 100 and no other charges, three
// rows of 33.33 add up to 99.99, so the last row becomes 33.34. A rest below zero reduces that
// row.
Currency AjustaRestoObjetoCusto(qint64 item)
{
    auto q = abre(QStringLiteral(
                      "SELECT (coalesce(i.valor_total, 0) + coalesce(i.despesas_acessorias, 0) - coalesce(i.desconto_nota, 0)\n"
                      "        + coalesce(i.valor_icms_st_retido, 0)) - coalesce(sum(o.valor), 0),\n"
                      "       max(o.id_objeto_custo_item_entrada)\n"
                      "  FROM erp_mat.item_entrada i\n"
                      "  JOIN erp_mat.objeto_custo_item_entrada o ON o.sequencial_nota_entrada = i.sequencial_nota_entrada\n"
                      "   AND o.codigo_material = i.codigo_material AND o.codigo_almoxarifado = i.codigo_almoxarifado\n"
                      " WHERE i.sequencial_item_entrada = :I\n"
                      " GROUP BY i.valor_total, i.despesas_acessorias, i.desconto_nota, i.valor_icms_st_retido\n"
                      "HAVING coalesce(i.valor_total, 0) + coalesce(i.despesas_acessorias, 0) - coalesce(i.desconto_nota, 0)\n"
                      "       <> coalesce(sum(o.valor), 0)"),
                  {{"I", item}});
    // The inner join yields nothing for an item without distribution rows, so there is no row to
    // correct and zero is returned.
    if (q->IsEmpty() || q->Fields[0]->AsCurrency() == Currency())
        return Currency();
    const Currency diferenca = q->Fields[0]->AsCurrency();
    TQuery u;
    u.SQL.SetText(QStringLiteral("UPDATE erp_mat.objeto_custo_item_entrada SET valor = coalesce(valor, 0) + :D\n"
                                 " WHERE id_objeto_custo_item_entrada = :ID"));
    u.ParamByName(QStringLiteral("D"))->SetAsCurrency(diferenca);
    u.ParamByName(QStringLiteral("ID"))->SetAsVariant(q->Fields[1]->AsVariant());
    u.ExecSQL();
    return diferenca;
}

}  // namespace notaentrada
