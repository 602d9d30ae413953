#include "VencimentosNota.h"

#include "DateTime.h"
#include "Exceptions.h"
#include "FechamentoNota.h"
#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"
#include "U_ERP_Sessao.h"

#include <initializer_list>
#include <memory>
#include <utility>

namespace notaentrada {

namespace {

using Parametros = std::initializer_list<std::pair<const char *, QVariant>>;

std::unique_ptr<TQuery> abre(TDatabase *db, const QString &sql, Parametros parametros, bool executa = false)
{
    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName(db->DatabaseName());
    q->SQL.SetText(sql);
    for (const auto &[nome, valor] : parametros)
        q->ParamByName(QString::fromLatin1(nome))->SetAsVariant(valor);
    if (executa)
        q->ExecSQL();
    else
        q->Open();
    return q;
}

QVariant primeiro(TDatabase *db, const QString &sql, Parametros parametros)
{
    auto q = abre(db, sql, parametros);
    return q->IsEmpty() ? QVariant() : q->Fields[0]->AsVariant();
}

Currency moeda(TDatabase *db, const QString &sql, Parametros parametros)
{
    auto q = abre(db, sql, parametros);
    return q->IsEmpty() || q->Fields[0]->IsNull() ? Currency() : q->Fields[0]->AsCurrency();
}

void executa(TDatabase *db, const QString &sql, Parametros parametros) { abre(db, sql, parametros, true); }

// Amount rounded to the cent, half away from zero.
Currency centavos(Currency v)
{
    const qint64 r = v.raw();
    return Currency::fromCents(r >= 0 ? (r + 50) / 100 : -((-r + 50) / 100));
}

bool especiePermitida(TDatabase *db, const QVariant &especie)
{
    if (especie.isNull())
        return false;
    return !primeiro(db, QStringLiteral(
        "SELECT 1 FROM erp_fin.especie_titulo_usuario WHERE id_especie_titulo = :E AND usuario = :U"),
        {{"E", especie.toLongLong()}, {"U", UsuarioAtual().trimmed().toUpper()}}).isNull();
}

QVariant especieCategoria(TDatabase *db, qint64 nota)
{
    return primeiro(db, QStringLiteral(
        "SELECT c.sequencial_especie_titulo FROM erp_mat.nota_entrada n\n"
        "  JOIN erp_mat.categoria_nota_entrada c ON c.sequencial_categoria_entrada = n.sequencial_categoria_entrada\n"
        " WHERE n.sequencial_nota_entrada = :N"), {{"N", nota}});
}

QVariant especiePadrao(TDatabase *db, qint64 nota)
{
    return primeiro(db, QStringLiteral(
        "SELECT p.sequencial_especie_default FROM erp_mat.nota_entrada n\n"
        "  JOIN erp_mat.parametro_materiais p ON p.codigo_empresa = n.codigo_empresa\n"
        " WHERE n.sequencial_nota_entrada = :N"), {{"N", nota}});
}

// The titles paying the invoice: its own and those it uses part of.
const char *kTitulosDaNota =
    "SELECT t.sequencial_titulo_pagar, coalesce(t.origem, 'M') AS origem FROM erp_fin.titulo_pagar t\n"
    " WHERE t.sequencial_nota_entrada = :N\n"
    "UNION\n"
    "SELECT t.sequencial_titulo_pagar, coalesce(t.origem, 'M') FROM erp_mat.vencimentos_nota vn\n"
    "  JOIN erp_fin.titulo_pagar t ON t.sequencial_titulo_pagar = vn.sequencial_titulo_pagar\n"
    " WHERE vn.sequencial_nota_entrada = :N";

}  // namespace

QString ImpostosRetidosSemParametro(TDatabase *db, qint64 nota)
{
    auto q = abre(db, QStringLiteral(
        "SELECT ti.tipo_imposto, ti.descricao, sum(te.imposto_creditado)\n"
        "  FROM erp_mat.tributacao_entrada te\n"
        "  JOIN erp_fis.tipo_imposto ti ON ti.tipo_imposto = te.tipo_imposto\n"
        "  JOIN erp_mat.nota_entrada n ON n.sequencial_nota_entrada = te.sequencial_nota_entrada\n"
        " WHERE te.sequencial_nota_entrada = :N AND ti.retencao_fonte = 1 AND ti.gera_titulo_pagar = 1\n"
        "   AND NOT EXISTS (SELECT 1 FROM erp_fis.tipo_imposto_titulo tt\n"
        "                    WHERE tt.codigo_tipo_imposto = ti.tipo_imposto AND tt.codigo_empresa = n.codigo_empresa)\n"
        " GROUP BY ti.tipo_imposto, ti.descricao ORDER BY ti.tipo_imposto"), {{"N", nota}});
    if (q->IsEmpty())
        return {};
    QString texto = QStringLiteral(
        "Configure os parâmetros para Geração do Título a Pagar Em Detalhes do Cadastro Tipo Imposto!\nTipo Imposto: ");
    for (; !q->Eof(); q->Next())
        texto += QLatin1Char('\n') + q->Fields[0]->AsString() + QLatin1Char('-') + q->Fields[1]->AsString();
    return texto;
}

bool ValoresVencimento::GeraTitulo() const { return centavos(aPagar) - centavos(retido) > Currency(); }
Currency ValoresVencimento::Liquido() const { return centavos(aPagar) - centavos(retido); }

ValoresVencimento AvaliaNovoVencimento(TDatabase *db, qint64 nota)
{
    ValoresVencimento v;
    v.total = moeda(db, QStringLiteral(
        "SELECT coalesce(valor_total, 0) FROM erp_mat.nota_entrada WHERE sequencial_nota_entrada = :N"), {{"N", nota}});
    v.adiantado = moeda(db, QStringLiteral(
        "SELECT coalesce(sum(vn.valor_pago), 0) FROM erp_mat.vencimentos_nota vn\n"
        "  JOIN erp_fin.titulo_pagar t ON t.sequencial_titulo_pagar = vn.sequencial_titulo_pagar\n"
        " WHERE vn.sequencial_nota_entrada = :N AND t.sequencial_tributacao_entrada IS NULL"), {{"N", nota}});
    if (v.adiantado == Currency() && v.total == Currency())
        throw Exception(QStringLiteral("Atenção! Não é possível adicionar título, pois o valor total da nota é igual a zero!"));
    if (v.total < v.adiantado)
        throw Exception(QStringLiteral(
            "Atenção! Não é possível adicionar título, pois a somatória dos títulos é superior ao valor total da nota!"));
    v.aPagar = v.total - v.adiantado;
    v.retido = moeda(db, QStringLiteral("SELECT erp_mat.pkg_tributacao_entrada__valor_retido(:N)"), {{"N", nota}});
    return v;
}

qint64 CredorDoTitulo(TDatabase *db, qint64 nota)
{
    auto q = abre(db, QStringLiteral(
        "SELECT coalesce(n.codigo_fornecedor, 0),\n"
        "       (SELECT count(*) FROM erp_ven.entidade e\n"
        "          JOIN erp_ven.relacionamento_entidade r ON r.id_entidade = e.id_entidade\n"
        "          JOIN erp_ven.tipo_entidade te ON te.id_tipo_entidade = r.id_tipo_entidade AND te.codigo = 3\n"
        "         WHERE e.codigo_entidade = n.codigo_cliente), n.codigo_cliente\n"
        "  FROM erp_mat.nota_entrada n WHERE n.sequencial_nota_entrada = :N"), {{"N", nota}});
    if (!q->IsEmpty() && q->Fields[0]->AsLargeInt() != 0)
        return q->Fields[0]->AsLargeInt();
    if (q->IsEmpty() || q->Fields[1]->AsInteger() == 0)
        throw Exception(QStringLiteral("Atenção! Este cliente não é um fornecedor!"));
    return q->Fields[2]->AsLargeInt();
}

qint64 EmpresaLocalDoTitulo(TDatabase *db, qint64 empresaAtual, qint64 empresaNota)
{
    const QVariant parametro = primeiro(db, QStringLiteral(
        "SELECT codigo_empresa_local_tit_pagar FROM erp_fin.parametros WHERE codigo_empresa = :E"), {{"E", empresaAtual}});
    if (!parametro.isNull())
        return parametro.toLongLong();
    const QVariant usuario = primeiro(db, QStringLiteral(
        "SELECT codigo_empresa_local FROM erp_fin.parametro_local_cobranca WHERE usuario = :U AND codigo_empresa = :E"),
        {{"U", UsuarioAtual().trimmed()}, {"E", empresaNota}});
    if (!usuario.isNull())
        return usuario.toLongLong();
    return empresaAtual;
}

bool ParcelasFreteAutomaticas(TDatabase *db, qint64 nota) { return !RegrasParcelasFrete(db, nota).isEmpty(); }

QString NumeroDoTitulo(TDatabase *db, qint64 nota)
{
    return primeiro(db, QStringLiteral(
        "SELECT erp_fin.complemento_titulo(n.sequencial_nota_entrada,\n"
        "         (SELECT p.complemento_titulo FROM erp_mat.parametro_materiais p WHERE p.codigo_empresa = n.codigo_empresa),\n"
        "         n.numero_complemento)\n"
        "  FROM erp_mat.nota_entrada n WHERE n.sequencial_nota_entrada = :N"), {{"N", nota}}).toString();
}

QList<qint64> GravaParcelasFrete(TDatabase *db, qint64 nota, const ValoresVencimento &v, qint64 credor, qint64 local)
{
    if (!especiePermitida(db, especieCategoria(db, nota)))
        throw Exception(QStringLiteral("Espécie de Título não permitida para o usuário! Por favor, verifique!"));
    QString criterio;
    const QList<RegraParcela> regras = RegrasParcelasFrete(db, nota, &criterio);
    QStringList percentuais;
    for (const RegraParcela &r : regras)
        percentuais << r.percentual;
    // The shares of what is left to pay; the withheld tax comes off once, from the first on.
    const QList<Currency> valores = DescontaRetencao(DivideParcelas(centavos(v.aPagar), percentuais), centavos(v.retido));
    QList<qint64> titulos;
    TTransactionScope transacao(db);
    for (qsizetype i = 0; i < regras.size(); ++i) {
        const qint64 titulo = primeiro(db, QStringLiteral("SELECT nextval('erp_fin.sq_titulo_pagar')"), {}).toLongLong();
        const QString numero = NumeroDoTitulo(db, nota);
        executa(db, QStringLiteral(
            "INSERT INTO erp_fin.titulo_pagar (sequencial_titulo_pagar, codigo_fornecedor, data_emissao,\n"
            "       data_vencimento_original, data_vencimento, valor, numero_titulo, parcela, multa, valor_mora_diaria,\n"
            "       desconto, valor_pago, abatimento, despesas, desconto_diario, juros_multa, juros_mora,\n"
            "       sequencial_especie_titulo, origem, codigo_empresa, codigo_indice, numero_titulo_banco,\n"
            "       sequencial_nota_entrada, codigo_empresa_local, situacao_aprovacao, usuario_criacao)\n"
            "SELECT :T, :CREDOR, n.data_entrada, n.data_entrada::date + :DIAS, n.data_entrada::date + :DIAS, :VALOR::numeric / 10000, :NUMERO,\n"
            "       :PARCELA, 0, 0, 0, 0, 0, 0, 0, 0, 0,\n"
            "       (SELECT p.sequencial_especie_default FROM erp_mat.parametro_materiais p WHERE p.codigo_empresa = n.codigo_empresa),\n"
            "       'M', n.codigo_empresa, n.codigo_indice, '.', n.sequencial_nota_entrada, :LOCAL,\n"
            // an invoice whose authorisation nobody has confirmed gets no instalment approved
            "       CASE WHEN n.retencao_pagamento IS NULL THEN :APROVACAO ELSE 'N' END, :USUARIO\n"
            "  FROM erp_mat.nota_entrada n WHERE n.sequencial_nota_entrada = :N"),
            {{"T", titulo}, {"CREDOR", credor}, {"DIAS", regras[i].dias}, {"VALOR", valores[i].raw()},
             {"NUMERO", numero}, {"PARCELA", regras[i].numero}, {"LOCAL", local},
             {"APROVACAO", criterio == QLatin1String("S") && i == 0 && regras.size() > 1 ? QStringLiteral("A")
                                                                                         : QStringLiteral("N")},
             {"USUARIO", UsuarioAtual().trimmed().toUpper()}, {"N", nota}});
        executa(db, QStringLiteral(
            "SELECT erp_mat.pkg_nota_entrada_custo__gera_custo_titulo_pagar(:N, :T, NULL)"), {{"N", nota}, {"T", titulo}});
        titulos << titulo;
    }
    transacao.Commit();
    return titulos;
}

qint64 EspecieDoTitulo(TDatabase *db, qint64 nota)
{
    const QVariant categoria = especieCategoria(db, nota);
    if (especiePermitida(db, categoria))
        return categoria.toLongLong();
    const QVariant padrao = especiePadrao(db, nota);
    if (especiePermitida(db, padrao))
        return padrao.toLongLong();
    throw Exception(QStringLiteral("Espécie de Título não permitida para o usuário! Verifique!"));
}

QDate VencimentoOrdemCompra(TDatabase *db, qint64 nota)
{
    const QVariant agenda = primeiro(db, QStringLiteral(
        "SELECT x.vencimento FROM (\n"
        "  SELECT DISTINCT n.data_emissao::date + coalesce(fp.dias, 0) AS vencimento, pc.data_vencimento, pc.id_pagamento_compra\n"
        "    FROM erp_mat.nota_entrada n\n"
        "    JOIN erp_mat.ordem_compra_entregue oce ON oce.sequencial_nota_entrada = n.sequencial_nota_entrada\n"
        "    JOIN erp_mat.ordem_compra oc ON oc.ano_ordem_compra = oce.ano_ordem_compra\n"
        "                                AND oc.numero_ordem_compra = oce.numero_ordem_compra\n"
        "    JOIN erp_mat.pagamento_compra pc ON pc.codigo_fornecedor = oc.codigo_fornecedor\n"
        "                                    AND pc.numero_processo = oc.numero_processo\n"
        "                                    AND pc.ano_processo IS NOT DISTINCT FROM oc.ano_processo\n"
        "    JOIN erp_mat.forma_pagamento fp ON fp.codigo_forma_pagamento = pc.codigo_forma_pagamento\n"
        "   WHERE n.sequencial_nota_entrada = :N AND n.data_emissao IS NOT NULL) x\n"
        " WHERE x.vencimento >= (SELECT data_emissao::date FROM erp_mat.nota_entrada WHERE sequencial_nota_entrada = :N)\n"
        " ORDER BY x.data_vencimento NULLS LAST, x.id_pagamento_compra LIMIT 1"), {{"N", nota}});
    if (!agenda.isNull())
        return agenda.toDate();
    const QVariant minimo = primeiro(db, QStringLiteral(
        "SELECT n.data_emissao::date + p.dias_minimo_vencimento FROM erp_mat.nota_entrada n\n"
        "  JOIN erp_fin.parametros p ON p.codigo_empresa = n.codigo_empresa\n"
        " WHERE n.sequencial_nota_entrada = :N AND coalesce(p.dias_minimo_vencimento, 0) > 0"), {{"N", nota}});
    return minimo.isNull() ? QDate() : minimo.toDate();
}

QDate VencimentoDevolucao(TDatabase *db, qint64 nota)
{
    const QVariant data = primeiro(db, QStringLiteral(
        "SELECT n.data_emissao::date + min(pc.dias) FROM erp_mat.nota_entrada n\n"
        "  JOIN erp_ven.boletim_ocorrencia_dev b ON b.sequencial_nota_entrada = n.sequencial_nota_entrada\n"
        "  JOIN erp_ven.pedido p ON p.sequencial_pedido = b.sequencial_pedido\n"
        "  JOIN erp_ven.parcela_condicao pc ON pc.sequencial_condicao_pagamento = p.sequencial_condicao_pagamento\n"
        " WHERE n.sequencial_nota_entrada = :N AND n.data_emissao IS NOT NULL AND pc.dias IS NOT NULL\n"
        " GROUP BY n.data_emissao"), {{"N", nota}});
    return data.isNull() ? QDate() : data.toDate();
}

VencimentoProposto VencimentoDoTitulo(TDatabase *db, qint64 nota)
{
    VencimentoProposto v;
    const QVariant prazo = primeiro(db, QStringLiteral(
        "SELECT n.data_entrada::date + CASE WHEN coalesce(p.dias_minimo_vencimento, 0) > 0 THEN p.dias_minimo_vencimento ELSE 0 END\n"
        "  FROM erp_mat.nota_entrada n LEFT JOIN erp_fin.parametros p ON p.codigo_empresa = n.codigo_empresa\n"
        " WHERE n.sequencial_nota_entrada = :N"), {{"N", nota}});
    v.data = prazo.toDate();
    const bool temOrdens = !primeiro(db, QStringLiteral(
        "SELECT 1 FROM erp_mat.ordem_compra_entregue WHERE sequencial_nota_entrada = :N LIMIT 1"), {{"N", nota}}).isNull();
    // The purchase terms, or for a customer return the sales order's payment condition.
    const QDate compra = temOrdens ? VencimentoOrdemCompra(db, nota) : VencimentoDevolucao(db, nota);
    if (!compra.isValid())
        return v;
    v.dosDocumentos = true;
    if (!v.data.isValid() || compra > v.data)
        v.data = compra;
    return v;
}

QString SqlTitulosAdiantamento()
{
    return QStringLiteral(
        "WITH fornecedor_nota AS (\n"
        "  SELECT f.cgc, f.cgc_matriz FROM erp_mat.fornecedor f WHERE f.cgc = :CGC_FORNECEDOR LIMIT 1),\n"
        "familia AS (\n"
        "  SELECT f.codigo_fornecedor FROM erp_mat.fornecedor f, fornecedor_nota k\n"
        "   WHERE f.cgc = k.cgc OR f.cgc = k.cgc_matriz OR f.cgc_matriz = k.cgc\n"
        "      OR (k.cgc_matriz IS NOT NULL AND f.cgc_matriz = k.cgc_matriz)),\n"
        "matrizes AS (\n"
        "  SELECT :CODIGO_EMPRESA::integer AS codigo_empresa\n"
        "  UNION SELECT fi.codigo_empresa FROM erp_fis.filial fi WHERE fi.codigo_empresa_filial = :CODIGO_EMPRESA),\n"
        "grupo AS (\n"
        "  SELECT codigo_empresa FROM matrizes\n"
        "  UNION SELECT fi.codigo_empresa_filial FROM erp_fis.filial fi WHERE fi.codigo_empresa IN (SELECT codigo_empresa FROM matrizes)),\n"
        "titulos AS (\n"
        "  SELECT t.*, f.razao_social,\n"
        "         coalesce((SELECT sum(vn.valor_pago) FROM erp_mat.vencimentos_nota vn\n"
        "                    WHERE vn.sequencial_titulo_pagar = t.sequencial_titulo_pagar), 0) AS usado,\n"
        "         coalesce((SELECT sum(coalesce(tr.valor_recebido, 0)) FROM erp_fin.adiantamento_fornecedor a\n"
        "                     JOIN erp_fin.adiantamento_resarcimento r ON r.id_adiantamento_fornecedor = a.id_adiantamento_fornecedor\n"
        "                     JOIN erp_fin.titulo_receber tr ON tr.sequencial_titulo_receber = r.sequencial_titulo_receber\n"
        "                    WHERE a.sequencial_titulo_pagar = t.sequencial_titulo_pagar), 0) AS ressarcido,\n"
        "         coalesce((SELECT sum(coalesce(tr.valor, 0) - coalesce(tr.valor_recebido, 0)) FROM erp_fin.adiantamento_fornecedor a\n"
        "                     JOIN erp_fin.adiantamento_resarcimento r ON r.id_adiantamento_fornecedor = a.id_adiantamento_fornecedor\n"
        "                     JOIN erp_fin.titulo_receber tr ON tr.sequencial_titulo_receber = r.sequencial_titulo_receber\n"
        "                    WHERE a.sequencial_titulo_pagar = t.sequencial_titulo_pagar), 0) AS ressarcimento_aberto\n"
        "    FROM erp_fin.titulo_pagar t JOIN erp_mat.fornecedor f ON f.codigo_fornecedor = t.codigo_fornecedor\n"
        "   WHERE t.origem IN ('A', 'T')\n"
        "     AND t.codigo_fornecedor IN (SELECT codigo_fornecedor FROM familia)\n"
        "     AND t.codigo_empresa IN (SELECT codigo_empresa FROM grupo))\n"
        "SELECT x.sequencial_titulo_pagar, x.codigo_empresa, x.data_emissao, x.numero_titulo,\n"
        "       CASE x.origem WHEN 'M' THEN 'Materiais' WHEN 'T' THEN 'Contratos' WHEN 'A' THEN 'Adiantamento'\n"
        "                     WHEN 'D' THEN 'Diversos' WHEN 'P' THEN 'Previsões' END AS descricao_origem,\n"
        "       x.data_vencimento, x.valor, x.valor - x.usado - x.ressarcido AS valor_aberto,\n"
        "       x.ressarcimento_aberto, x.data_baixa, x.codigo_fornecedor, x.razao_social\n"
        "  FROM titulos x\n"
        " WHERE ((x.sequencial_nota_entrada IS NULL AND x.usado = 0) OR x.valor > x.usado + x.ressarcido)\n"
        "   AND x.valor - x.usado - x.ressarcido > 0\n"
        " ORDER BY x.data_emissao, x.sequencial_titulo_pagar");
}

void VinculaAdiantamentos(TDatabase *db, qint64 nota, const QList<qint64> &titulos)
{
    for (qint64 titulo : titulos) {
        auto q = abre(db, QStringLiteral(
            "SELECT numero_titulo, data_baixa FROM erp_fin.titulo_pagar WHERE sequencial_titulo_pagar = :T"), {{"T", titulo}});
        if (q->IsEmpty())
            continue;
        if (q->Fields[1]->IsNull())
            throw Exception(QStringLiteral("O adiantamento não está liquidado! Efetue a liquidação deste título (") +
                            q->Fields[0]->AsString() +
                            QStringLiteral(") para poder inclui-lo nos Vencimentos desta Nota!"));
        executa(db, QStringLiteral(
            "UPDATE erp_fin.titulo_pagar SET sequencial_nota_entrada = :N WHERE sequencial_titulo_pagar = :T"),
            {{"N", nota}, {"T", titulo}});
    }
}

void DesvinculaTitulo(TDatabase *db, qint64 nota, qint64 titulo)
{
    TTransactionScope transacao(db);
    executa(db, QStringLiteral(
        "UPDATE erp_fin.titulo_pagar SET sequencial_nota_entrada = NULL\n"
        " WHERE sequencial_titulo_pagar = :T AND sequencial_nota_entrada = :N"), {{"N", nota}, {"T", titulo}});
    executa(db, QStringLiteral(
        "DELETE FROM erp_mat.vencimentos_nota WHERE sequencial_nota_entrada = :N AND sequencial_titulo_pagar = :T"),
        {{"N", nota}, {"T", titulo}});
    transacao.Commit();
}

void ExcluiTitulosFrete(TDatabase *db, qint64 nota)
{
    TTransactionScope transacao(db);
    auto q = abre(db, QString::fromLatin1(kTitulosDaNota), {{"N", nota}});
    QList<std::pair<qint64, QString>> titulos;
    for (; !q->Eof(); q->Next())
        titulos << std::pair{q->Fields[0]->AsLargeInt(), q->Fields[1]->AsString()};
    for (const auto &[titulo, origem] : titulos) {
        if (origem == QLatin1String("A") || origem == QLatin1String("T")) {
            executa(db, QStringLiteral(
                "UPDATE erp_fin.titulo_pagar SET sequencial_nota_entrada = NULL WHERE sequencial_titulo_pagar = :T"),
                {{"T", titulo}});
            executa(db, QStringLiteral(
                "DELETE FROM erp_mat.vencimentos_nota WHERE sequencial_nota_entrada = :N AND sequencial_titulo_pagar = :T"),
                {{"N", nota}, {"T", titulo}});
            continue;
        }
        for (const char *tabela : {"erp_fin.custo_titulo_pagar", "erp_fin.titulo_pagar_modalidade",
                                   "erp_fin.titulo_pagar_aprovacao", "erp_fin.titulo_pagar_anexos", "erp_fin.titulo_pagar"})
            executa(db, QStringLiteral("DELETE FROM %1 WHERE sequencial_titulo_pagar = :T").arg(QLatin1String(tabela)),
                    {{"T", titulo}});
    }
    transacao.Commit();
}

}  // namespace notaentrada
