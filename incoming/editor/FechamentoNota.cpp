#include "FechamentoNota.h"
#include "VerificacoesFechamento.h"

#include "DateTime.h"
#include "EnvioReclassificacao.h"
#include "Exceptions.h"
#include "Format.h"
#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"
#include "U_ERP_Consultas.h"
#include "U_ERP_Sessao.h"
#include "Webhooks_API_Reclassificacao.h"

#include <memory>

namespace notaentrada {

namespace {

std::unique_ptr<TQuery> consulta(TDatabase *db, const QString &sql)
{
    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName(db->DatabaseName());
    q->SQL.SetText(sql);
    return q;
}

// Runs `sql` with the invoice key as :N.
void executa(TDatabase *db, qint64 nota, const QString &sql)
{
    auto q = consulta(db, sql);
    q->ParamByName(QStringLiteral("N"))->SetAsLargeInt(nota);
    q->ExecSQL();
}

// Amount rounded to the cent, half away from zero.
Currency centavos(Currency v)
{
    const qint64 r = v.raw();
    const qint64 c = r >= 0 ? (r + 50) / 100 : -((-r + 50) / 100);
    return Currency::fromCents(c);
}

// A decimal text ("33.3300", "33,33") as a count of 1/10000.
qint64 decimalRaw(const QString &texto)
{
    QString t = texto.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    const bool negativo = t.startsWith(QLatin1Char('-'));
    if (negativo)
        t.remove(0, 1);
    const qsizetype ponto = t.indexOf(QLatin1Char('.'));
    QString inteiro = ponto < 0 ? t : t.left(ponto);
    QString fracao = ponto < 0 ? QString() : t.mid(ponto + 1);
    bool ok1 = true, ok2 = true;
    const qint64 i = inteiro.isEmpty() ? 0 : inteiro.toLongLong(&ok1);
    fracao = (fracao + QStringLiteral("0000")).left(4);
    const qint64 f = fracao.toLongLong(&ok2);
    if (!ok1 || !ok2)
        throw Exception(QStringLiteral("Percentual inválido na regra de parcelas: ") + texto);
    const qint64 raw = i * 10000 + f;
    return negativo ? -raw : raw;
}

struct Cabecalho {
    bool existe = false;
    QString situacao, origem, chave;
    qint64 empresa = 0;
    QVariant fornecedor, empenho, objetoCusto, indice;
    qint64 numero = 0;
    QDate entrada;
    Currency total;
    int estoque = 0, livroFiscal = 0, obrigatorioTitulo = 0, contratoDespesa = 0, frete = 0;
    QVariant especieCategoria;
};

Cabecalho leCabecalho(TDatabase *db, qint64 nota, bool bloqueia)
{
    auto q = consulta(db, QStringLiteral(
        "SELECT n.situacao, n.origem, n.codigo_empresa, n.codigo_fornecedor, n.codigo_empenho, n.codigo_objeto_custo,\n"
        "       n.codigo_indice, n.nota_entrada, n.data_entrada::date AS data_entrada, coalesce(n.valor_total, 0) AS valor_total,\n"
        "       coalesce(c.estoque, 0) AS estoque, coalesce(c.livro_fiscal, 0) AS livro_fiscal,\n"
        "       coalesce(c.obrigatorio_titulo_pagar, 0) AS obrigatorio_titulo_pagar,\n"
        "       coalesce(c.contrato_despesa, 0) AS contrato_despesa, coalesce(c.frete, 0) AS frete,\n"
        "       c.sequencial_especie_titulo, coalesce(n.chave_acesso, '') AS chave_acesso\n"
        "  FROM erp_mat.nota_entrada n\n"
        "  LEFT JOIN erp_mat.categoria_nota_entrada c ON c.sequencial_categoria_entrada = n.sequencial_categoria_entrada\n"
        " WHERE n.sequencial_nota_entrada = :N") + (bloqueia ? QStringLiteral(" FOR UPDATE OF n") : QString()));
    q->ParamByName(QStringLiteral("N"))->SetAsLargeInt(nota);
    q->Open();
    Cabecalho c;
    if (q->IsEmpty())
        return c;
    auto f = [&](const char *n) { return q->FieldByName(QString::fromLatin1(n)); };
    c.existe = true;
    c.situacao = f("SITUACAO")->AsString();
    c.origem = f("ORIGEM")->AsString();
    c.empresa = f("CODIGO_EMPRESA")->AsLargeInt();
    c.fornecedor = f("CODIGO_FORNECEDOR")->AsVariant();
    c.empenho = f("CODIGO_EMPENHO")->AsVariant();
    c.objetoCusto = f("CODIGO_OBJETO_CUSTO")->AsVariant();
    c.indice = f("CODIGO_INDICE")->AsVariant();
    c.numero = f("NOTA_ENTRADA")->AsLargeInt();
    c.entrada = DateTimeToQDate(f("DATA_ENTRADA")->AsDateTime());
    c.total = f("VALOR_TOTAL")->AsCurrency();
    c.estoque = f("ESTOQUE")->AsInteger();
    c.livroFiscal = f("LIVRO_FISCAL")->AsInteger();
    c.obrigatorioTitulo = f("OBRIGATORIO_TITULO_PAGAR")->AsInteger();
    c.contratoDespesa = f("CONTRATO_DESPESA")->AsInteger();
    c.frete = f("FRETE")->AsInteger();
    c.especieCategoria = f("SEQUENCIAL_ESPECIE_TITULO")->AsVariant();
    c.chave = f("CHAVE_ACESSO")->AsString();
    return c;
}

Currency valorCurrency(TDatabase *db, qint64 nota, const QString &sql)
{
    auto q = consulta(db, sql);
    q->ParamByName(QStringLiteral("N"))->SetAsLargeInt(nota);
    q->Open();
    return q->IsEmpty() || q->Fields[0]->IsNull() ? Currency() : q->Fields[0]->AsCurrency();
}

QVariant valor(TDatabase *db, qint64 nota, const QString &sql)
{
    auto q = consulta(db, sql);
    q->ParamByName(QStringLiteral("N"))->SetAsLargeInt(nota);
    q->Open();
    return q->IsEmpty() ? QVariant() : q->Fields[0]->AsVariant();
}

QVariant valor(TDatabase *db, const QString &sql)
{
    auto q = consulta(db, sql);
    q->Open();
    return q->IsEmpty() ? QVariant() : q->Fields[0]->AsVariant();
}

// Titles of the invoice's own due dates: linked by the invoice key and not the part of an
// advance or contract title (erp_mat.vencimentos_nota).
const char *kTitulosProprios =
    "FROM erp_fin.titulo_pagar t\n"
    " WHERE t.sequencial_nota_entrada = :N\n"
    "   AND NOT EXISTS (SELECT 1 FROM erp_mat.vencimentos_nota vn WHERE vn.sequencial_titulo_pagar = t.sequencial_titulo_pagar\n"
    "                      AND vn.sequencial_nota_entrada = :N)";

}  // namespace

QList<Currency> DivideParcelas(Currency valor, const QStringList &percentuais)
{
    QList<Currency> partes;
    Currency soma;
    for (qsizetype i = 0; i < percentuais.size(); ++i) {
        if (i == percentuais.size() - 1) {
            partes << valor - soma;
            break;
        }
        // valor (1/10000) x percentual (1/10000) / 100 gives the share in 1/10^10; to cents.
        const __int128 bruto = static_cast<__int128>(valor.raw()) * decimalRaw(percentuais[i]);
        const __int128 divisor = static_cast<__int128>(100) * 10000 * 100;
        const __int128 c = bruto >= 0 ? (bruto + divisor / 2) / divisor : -((-bruto + divisor / 2) / divisor);
        const Currency parte = Currency::fromCents(static_cast<qint64>(c));
        partes << parte;
        soma += parte;
    }
    return partes;
}

QList<Currency> DescontaRetencao(QList<Currency> parcelas, Currency retido)
{
    for (Currency &p : parcelas) {
        if (retido <= Currency())
            break;
        const Currency tirado = p < retido ? p : retido;
        p -= tirado;
        retido -= tirado;
    }
    return parcelas;
}

QVariant EspecieTituloNota(TDatabase *database, qint64 empresa, const QVariant &especieCategoria)
{
    const QVariant padrao = valor(database, empresa, QStringLiteral(
        "SELECT coalesce((SELECT max(sequencial_especie_default) FROM erp_mat.parametro_materiais\n"
        "                  WHERE codigo_empresa = :N), 1)"));
    auto permitida = [&](const QVariant &e) {
        if (e.isNull())
            return false;
        auto q = consulta(database, QStringLiteral(
            "SELECT 1 FROM erp_fin.especie_titulo_usuario WHERE id_especie_titulo = :E AND usuario = :U"));
        q->ParamByName(QStringLiteral("E"))->SetAsLargeInt(e.toLongLong());
        q->ParamByName(QStringLiteral("U"))->SetAsString(UsuarioAtual().trimmed().toUpper());
        q->Open();
        return !q->IsEmpty();
    };
    if (permitida(especieCategoria))
        return especieCategoria;
    if (permitida(padrao))
        return padrao;
    throw Exception(QStringLiteral("Espécie de Título não permitida para o usuário! Verifique!"));
}

TFechamentoNota::TFechamentoNota(TDatabase *database) : m_db(database) {}

void TFechamentoNota::etapa(EtapaFechamento e) const
{
    if (AntesDaEtapa)
        AntesDaEtapa(e);
}

QList<RegraParcela> RegrasParcelasFrete(TDatabase *database, qint64 nota, QString *criterio)
{
    auto q = consulta(database, QStringLiteral(
        "SELECT p.numero, p.percentual::text AS percentual, p.dias_vencimento,\n"
        "       coalesce(tr.criterio_aprovacao_parcelas, 'T') AS criterio\n"
        "  FROM erp_mat.nota_entrada n\n"
        "  JOIN erp_mat.categoria_nota_entrada c ON c.sequencial_categoria_entrada = n.sequencial_categoria_entrada\n"
        "  JOIN erp_mat.fornecedor f ON f.codigo_fornecedor = n.codigo_fornecedor\n"
        "  JOIN erp_ven.transportadora tr ON tr.id_entidade = f.id_entidade AND coalesce(tr.id_transp_parametros_regras, 0) > 0\n"
        "  JOIN erp_ven.transp_parametros_parcelas p ON p.id_transp_parametros_regras = tr.id_transp_parametros_regras\n"
        " WHERE n.sequencial_nota_entrada = :N AND c.frete = 1\n"
        "   AND (SELECT coalesce(max(utiliza_fechamento_fin_frete), 0) FROM erp.config_erp) = 1\n"
        " ORDER BY p.numero"));
    q->ParamByName(QStringLiteral("N"))->SetAsLargeInt(nota);
    q->Open();
    QList<RegraParcela> regras;
    for (; !q->Eof(); q->Next()) {
        regras << RegraParcela{q->Fields[0]->AsInteger(), q->Fields[1]->AsString(), q->Fields[2]->AsInteger()};
        if (criterio)
            *criterio = q->Fields[3]->AsString();
    }
    return regras;
}

QList<Parcela> TFechamentoNota::ParcelasPropostas(qint64 nota) const
{
    const Cabecalho c = leCabecalho(m_db, nota, false);
    QList<Parcela> parcelas;
    if (!c.existe || c.obrigatorioTitulo == 2 || c.contratoDespesa == 1)
        return parcelas;
    if (valor(m_db, nota, QStringLiteral("SELECT count(*) ") + QLatin1String(kTitulosProprios)).toLongLong() > 0)
        return parcelas;
    // Net of the advances already linked and of the taxes withheld from the supplier.
    const Currency adiantado = valorCurrency(m_db, nota, QStringLiteral(
        "SELECT sum(vn.valor_pago) FROM erp_mat.vencimentos_nota vn\n"
        "  JOIN erp_fin.titulo_pagar t ON t.sequencial_titulo_pagar = vn.sequencial_titulo_pagar\n"
        " WHERE vn.sequencial_nota_entrada = :N AND t.sequencial_tributacao_entrada IS NULL"));
    const Currency retido = centavos(valorCurrency(m_db, nota, QStringLiteral(
        "SELECT erp_mat.pkg_tributacao_entrada__valor_retido(:N)")));
    const Currency a = centavos(c.total - adiantado);
    if (a - retido <= Currency())
        return parcelas;

    // A carrier's freight invoice with instalment rules.
    const QList<RegraParcela> lista = RegrasParcelasFrete(m_db, nota);
    if (!lista.isEmpty()) {
        QStringList percentuais;
        for (const RegraParcela &r : lista)
            percentuais << r.percentual;
        const QList<Currency> valores = DescontaRetencao(DivideParcelas(a, percentuais), retido);
        for (qsizetype i = 0; i < lista.size(); ++i)
            if (valores[i] > Currency())
                parcelas << Parcela{lista[i].numero, c.entrada.addDays(lista[i].dias), valores[i]};
        return parcelas;
    }
    // One title at the company's minimum term.
    const int dias = valor(m_db, c.empresa, QStringLiteral(
        "SELECT coalesce(max(dias_minimo_vencimento), 0) FROM erp_fin.parametros WHERE codigo_empresa = :N")).toInt();
    parcelas << Parcela{1, c.entrada.addDays(dias > 0 ? dias : 0), a - retido};
    return parcelas;
}

void GeraCustoNotaFrete(TDatabase *database, qint64 nota)
{
    executa(database, nota, QStringLiteral(
        "SELECT erp_mat.pkg_nota_entrada_custo__gera_custo_nota_frete(n.sequencial_nota_entrada)\n"
        "  FROM erp_mat.nota_entrada n\n"
        " WHERE n.sequencial_nota_entrada = :N\n"
        "   AND n.data_entrada::date >= (SELECT max(data_sistema_custo_ne) FROM erp.config_erp)"));
}

void TFechamentoNota::Fecha(qint64 nota)
{
    TTransactionScope transacao(m_db);
    etapa(EtapaFechamento::Inicio);
    // The key's lock before the invoice's row: a cancellation of the key being recorded now is
    // seen below, and none is recorded until this closing ends.
    const QString chaveAntes = valor(m_db, nota, QStringLiteral(
        "SELECT coalesce(chave_acesso, '') FROM erp_mat.nota_entrada WHERE sequencial_nota_entrada = :N")).toString();
    BloqueiaChaveAcesso(m_db, chaveAntes);
    const Cabecalho c = leCabecalho(m_db, nota, true);
    if (c.chave != chaveAntes)
        BloqueiaChaveAcesso(m_db, c.chave);
    if (!c.existe)
        throw Exception(QStringLiteral("Nota de Entrada não encontrada!"));
    if (c.situacao == QLatin1String("F"))
        throw Exception(QStringLiteral("A Nota de Entrada já está fechada!"));
    if (c.situacao != QLatin1String("A") && c.situacao != QLatin1String("D") && c.situacao != QLatin1String("V"))
        throw Exception(QStringLiteral("A Nota de Entrada não pode ser fechada na situação em que se encontra!"));
    // A document its issuer cancelled is owed nothing and books nothing: neither stock, nor
    // fiscal book, nor payables.
    if (const CancelamentoEmitente x = CancelamentoDoEmitente(m_db, c.empresa, c.chave); x.existe)
        throw Exception(QStringLiteral("O documento de chave de acesso %1 foi cancelado pelo emitente (protocolo %2): a Nota "
                                       "de Entrada não pode ser fechada; cancele-a.")
                            .arg(c.chave, x.protocolo));
    if (const CancelamentoEmitente x = CancelamentoInformadoDoEmitente(m_db, c.empresa, c.chave); x.existe && !CancelamentoInformadoConfirmado)
        throw Exception(MensagemCancelamentoInformado(c.chave, x) +
                        QStringLiteral(" A Nota de Entrada só é fechada por quem o conferir e confirmar o fechamento."));

    // The conference's findings still open.
    {
        auto d = consulta(m_db, QStringLiteral(
            "SELECT count(*) FILTER (WHERE tipo = 'O'), count(*) FILTER (WHERE tipo = 'A')\n"
            "  FROM erp_mat.nota_entrada_divergencia WHERE sequencial_nota_entrada = :N AND situacao <> 'R'"));
        d->ParamByName(QStringLiteral("N"))->SetAsLargeInt(nota);
        d->Open();
        if (d->Fields[0]->AsInteger() > 0)
            throw Exception(QStringLiteral("A Nota de Entrada possui divergências em aberto! Verifique a aba Conferência."));
        // Warnings count as settled with a justification or once the workflow approved them.
        if (d->Fields[1]->AsInteger() > 0 &&
            valor(m_db, nota, QStringLiteral(
                "SELECT 1 FROM erp_mat.nota_entrada n WHERE n.sequencial_nota_entrada = :N\n"
                "   AND (n.data_baixa_divergencia IS NOT NULL\n"
                "        OR (SELECT w.situacao FROM erp_mat.aprovacao_divergencia_workflow w WHERE w.sequencial_nota_entrada = :N\n"
                "             ORDER BY w.id_aprovacao_diverg_workflow DESC LIMIT 1) = 'A')")).isNull())
            throw Exception(QStringLiteral("A Nota de Entrada possui advertências não baixadas! Verifique a aba Conferência."));
    }

    // A weight-loss return whose physical reception differs from the invoice.
    if (DivergenciaQuebraPeso(m_db, nota)) {
        if (!SemUsuario)
            throw Exception(MensagemDivergenciaQuebraPeso());
        EncontrouDivergencia = true;
    }
    etapa(EtapaFechamento::LotesDevolucao);
    FinalizaLotesDevolucao(m_db, nota);
    if (const QString inventario = InventarioFechado(m_db, nota, QStringLiteral("Fechar")); !inventario.isEmpty())
        throw Exception(inventario);

    // Due dates typed by the clerk must add up to the invoice when the category asks for them.
    if (c.obrigatorioTitulo == 1 && c.total != Currency()) {
        const Currency titulos = valorCurrency(m_db, nota, QStringLiteral(
            "SELECT coalesce((SELECT sum(t.valor) ") + QLatin1String(kTitulosProprios) + QStringLiteral("), 0)\n"
            "     + coalesce((SELECT sum(vn.valor_pago) FROM erp_mat.vencimentos_nota vn WHERE vn.sequencial_nota_entrada = :N), 0)"));
        const bool proprios =
            valor(m_db, nota, QStringLiteral("SELECT count(*) ") + QLatin1String(kTitulosProprios)).toLongLong() > 0;
        if (proprios) {
            const QString mascara = QStringLiteral("##,###,###,##0.00");
            const QString t = FormatCurr(mascara, titulos), n = FormatCurr(mascara, c.total);
            if (t != n)
                throw Exception(QStringLiteral("O total dos vencimentos ( ") + t + QStringLiteral(" ) não confere com o \n") +
                                QStringLiteral("valor total da nota ( ") + n + QStringLiteral(" ) !"));
        }
    }
    const QList<Parcela> parcelas = ParcelasPropostas(nota);
    if (!parcelas.isEmpty() && (c.fornecedor.isNull() || c.fornecedor.toLongLong() == 0))
        throw Exception(QStringLiteral("Atenção! Este cliente não é um fornecedor!"));
    // The titles take the entry category's species, else the company's default one, whichever the
    // user may use.
    const QVariant especie = parcelas.isEmpty() ? QVariant() : EspecieTituloNota(m_db, c.empresa, c.especieCategoria);

    // Stock: the items' quantities enter their stock places.
    etapa(EtapaFechamento::Estoque);
    if (c.estoque == 1) {
        executa(m_db, nota, QStringLiteral(
            "INSERT INTO erp_mat.movimento_estoque_nota (id_movimento_estoque_nota, sequencial_nota_entrada,\n"
            "       sequencial_item_entrada, codigo_almoxarifado, codigo_material, quantidade, data_movimento)\n"
            "SELECT nextval('erp_mat.sq_movimento_estoque_nota'), i.sequencial_nota_entrada, i.sequencial_item_entrada,\n"
            "       i.codigo_almoxarifado, i.codigo_material, i.quantidade, localtimestamp(0)\n"
            "  FROM erp_mat.item_entrada i\n"
            " WHERE i.sequencial_nota_entrada = :N AND i.codigo_almoxarifado IS NOT NULL AND i.codigo_material IS NOT NULL\n"
            "   AND coalesce(i.quantidade, 0) <> 0\n"
            " ORDER BY i.sequencial_item_entrada"));
        executa(m_db, nota, QStringLiteral(
            "INSERT INTO erp_mat.estoque AS e (codigo_almoxarifado, codigo_material, quantidade)\n"
            "SELECT m.codigo_almoxarifado, m.codigo_material, sum(m.quantidade)\n"
            "  FROM erp_mat.movimento_estoque_nota m WHERE m.sequencial_nota_entrada = :N\n"
            " GROUP BY m.codigo_almoxarifado, m.codigo_material\n"
            "ON CONFLICT (codigo_almoxarifado, codigo_material)\n"
            "DO UPDATE SET quantidade = coalesce(e.quantidade, 0) + EXCLUDED.quantidade"));
    }

    // Deliveries: the items' quantities are received on the items of the linked purchase orders
    // of the same material, each up to what it still awaits, any excess on the last of them (what an
    // import already received for this invoice is worked again, not added twice).
    etapa(EtapaFechamento::OrdemCompra);
    executa(m_db, nota, QStringLiteral("SELECT erp_mat.pkg_nota_entrada__atualizaordemcompra(:N)"));

    // Entry book: one row per operation code. Its accounting value adds up to the document's total
    // (Convênio SINIEF s/nº 1970 art. 70; the digital books' C190 adds up to the document): each
    // item's goods with the IPI and ST it carries, its freight, expenses and import tax, less its
    // share of the invoice discount; the parts of the document kept on the invoice alone
    // (insurance, FCP-ST, returned-goods IPI, less the relieved ICMS) are shared by the rows in
    // proportion to their value, the last row taking the rounding rest. Base and tax are those
    // of the items that credit them: an entry without credit is booked under "Outras".
    etapa(EtapaFechamento::LivroFiscal);
    if (c.livroFiscal == 1) {
        executa(m_db, nota, QStringLiteral(
            "INSERT INTO erp_fis.livro_entrada (id_livro_entrada, sequencial_nota_entrada, codigo_empresa, data_entrada,\n"
            "       data_emissao, nota_entrada, serie, especie, codigo_fornecedor, codigo_cliente, codigo_natureza_operacao,\n"
            "       valor_contabil, base_calculo_icms, valor_icms, base_calculo_ipi, valor_ipi)\n"
            "SELECT nextval('erp_fis.sq_livro_entrada'), r.sequencial_nota_entrada, r.codigo_empresa, r.data_entrada,\n"
            "       r.data_emissao, r.nota_entrada, r.serie, r.especie, r.codigo_fornecedor, r.codigo_cliente, r.codigo_operacao,\n"
            "       r.contabil + CASE WHEN r.ultima THEN r.partes - r.partes_antes ELSE r.parte END,\n"
            "       r.base_icms, r.icms, r.base_ipi, r.ipi\n"
            "  FROM (SELECT m.*, coalesce(round(m.partes * m.contabil / nullif(m.total, 0), 2), 0) AS parte,\n"
            "               row_number() OVER (ORDER BY m.codigo_operacao DESC) = 1 AS ultima,\n"
            "               coalesce(sum(coalesce(round(m.partes * m.contabil / nullif(m.total, 0), 2), 0)) OVER (\n"
            "                   ORDER BY m.codigo_operacao ROWS BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING), 0) AS partes_antes\n"
            "  FROM (SELECT l.*, sum(l.contabil) OVER () AS total\n"
            "          FROM (SELECT n.sequencial_nota_entrada, n.codigo_empresa, n.data_entrada, n.data_emissao, n.nota_entrada,\n"
            "                       n.serie, n.especie, n.codigo_fornecedor, n.codigo_cliente, i.codigo_operacao,\n"
            "                       coalesce(n.valor_seguro, 0) + coalesce(n.valor_fcp_st, 0) + coalesce(n.valor_ipi_devolvido, 0)\n"
            "                         - coalesce(n.valor_icms_desonerado, 0) AS partes,\n"
            "                       round(sum(CASE WHEN i.valor_mercadoria IS NULL THEN coalesce(i.valor_total, 0)\n"
            "                                      ELSE i.valor_mercadoria + coalesce(i.valor_ipi, i.valor_ipi_nfe, 0)\n"
            "                                           + coalesce(i.valor_icms_st, 0) END\n"
            "                                 + coalesce(i.valor_frete, 0) + coalesce(i.despesas_acessorias, 0)\n"
            "                                 - coalesce(i.desconto_nota, 0) + coalesce(i.valor_imposto_importacao, 0)), 2) AS contabil,\n"
            "                       sum(CASE WHEN c.icms THEN coalesce(i.base_calculo_icms, 0) ELSE 0 END) AS base_icms,\n"
            "                       sum(CASE WHEN c.icms THEN coalesce(i.valor_icms_nfe, 0) ELSE 0 END) AS icms,\n"
            "                       sum(CASE WHEN c.ipi THEN coalesce(i.base_calculo_ipi, 0) ELSE 0 END) AS base_ipi,\n"
            "                       sum(CASE WHEN c.ipi THEN coalesce(i.valor_ipi_nfe, 0) ELSE 0 END) AS ipi\n"
            "                  FROM erp_mat.nota_entrada n\n"
            "                  JOIN erp_mat.item_entrada i ON i.sequencial_nota_entrada = n.sequencial_nota_entrada\n"
            "                  LEFT JOIN erp_fis.situacao_tributaria st ON st.codigo_situacao_tributaria = i.situacao_tributaria\n"
            "                  CROSS JOIN LATERAL (SELECT erp_fis.estabelecimento_industrial(n.codigo_empresa) AS ind) e\n"
            "                  CROSS JOIN LATERAL (SELECT erp_mat.credita_icms_item_entrada(i.credita_icms, i.codigo_operacao,\n"
            "                                                st.codigo_tipo_tributacao, i.valor_icms_nfe, e.ind) AS icms,\n"
            "                                             erp_mat.credita_ipi_item_entrada(i.credita_ipi, i.codigo_operacao, e.ind)\n"
            "                                               AS ipi) c\n"
            "                 WHERE n.sequencial_nota_entrada = :N\n"
            "                 GROUP BY n.sequencial_nota_entrada, n.codigo_empresa, n.data_entrada, n.data_emissao, n.nota_entrada,\n"
            "                          n.serie, n.especie, n.codigo_fornecedor, n.codigo_cliente, i.codigo_operacao,\n"
            "                          n.valor_seguro, n.valor_fcp_st, n.valor_ipi_devolvido, n.valor_icms_desonerado) l) m) r\n"
            " ORDER BY r.codigo_operacao"));
    }

    // Cost: a freight invoice entered under the cost system is spread over the goods invoices it
    // carried, as its "Financeiro" tab does; an invoice with a commitment and no distribution of its
    // own is charged whole to it.
    etapa(EtapaFechamento::Custo);
    if (c.frete == 1) {
        GeraCustoNotaFrete(m_db, nota);
        // A carried invoice whose items are not typed yet keeps its share of the freight; closing
        // would leave that share nowhere (a closed freight invoice is not spread again).
        const QString semDestino = valor(m_db, nota, QStringLiteral(
            "SELECT erp_mat.nota_frete_cargas_sem_destino(n.sequencial_nota_entrada)\n"
            "  FROM erp_mat.nota_entrada n\n"
            " WHERE n.sequencial_nota_entrada = :N\n"
            "   AND n.data_entrada::date >= (SELECT max(data_sistema_custo_ne) FROM erp.config_erp)")).toString();
        if (!semDestino.isEmpty())
            throw Exception(QStringLiteral("O frete não pode ser fechado: a(s) nota(s) transportada(s) %1 ainda não possui(em) "
                                           "itens, distribuição de custo ou empenho para receber a sua parte do frete. Lance "
                                           "os itens antes de fechar o frete.").arg(semDestino));
    }
    if (!c.empenho.isNull() && c.total > Currency()) {
        executa(m_db, nota, QStringLiteral(
            "INSERT INTO erp_mat.nota_entrada_custo (id_nota_entrada_custo, sequencial_nota_entrada, codigo_empenho,\n"
            "       codigo_objeto_custo, valor, origem)\n"
            "SELECT nextval('erp_mat.sq_nota_entrada_custo'), n.sequencial_nota_entrada, n.codigo_empenho,\n"
            "       n.codigo_objeto_custo, n.valor_total, 'F'\n"
            "  FROM erp_mat.nota_entrada n\n"
            " WHERE n.sequencial_nota_entrada = :N\n"
            "   AND NOT EXISTS (SELECT 1 FROM erp_mat.nota_entrada_custo x WHERE x.sequencial_nota_entrada = :N)"));
    }

    // The invoice's own payables (its due dates typed, or the titles the XML import wrote) that have
    // no distribution yet bear the cost as the invoice now distributes it (its commitment's row and
    // a freight's spread are written just above).
    executa(m_db, nota, QStringLiteral("SELECT erp_mat.pkg_nota_entrada_custo__gera_custo_titulo_pagar(:N, t.sequencial_titulo_pagar, NULL)\n") +
                            QLatin1String(kTitulosProprios) +
                            QStringLiteral("\n   AND t.sequencial_tributacao_entrada IS NULL\n"
                                           "   AND NOT EXISTS (SELECT 1 FROM erp_fin.custo_titulo_pagar c\n"
                                           "                    WHERE c.sequencial_titulo_pagar = t.sequencial_titulo_pagar)"));

    // Payables of an invoice without due dates of its own.
    etapa(EtapaFechamento::TitulosPagar);
    if (!parcelas.isEmpty()) {
        const QVariant local = valor(m_db, c.empresa, QStringLiteral(
            "SELECT coalesce((SELECT max(codigo_empresa_local_tit_pagar) FROM erp_fin.parametros WHERE codigo_empresa = :N), :N)"));
        const QString criterio = valor(m_db, nota, QStringLiteral(
            "SELECT max(coalesce(tr.criterio_aprovacao_parcelas, 'T')) FROM erp_mat.nota_entrada n\n"
            "  JOIN erp_mat.fornecedor f ON f.codigo_fornecedor = n.codigo_fornecedor\n"
            "  JOIN erp_ven.transportadora tr ON tr.id_entidade = f.id_entidade\n"
            " WHERE n.sequencial_nota_entrada = :N")).toString();
        auto insere = consulta(m_db, QStringLiteral(
            "INSERT INTO erp_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_empresa_local, codigo_fornecedor,\n"
            "       numero_titulo, parcela, origem, data_emissao, data_vencimento_original, data_vencimento, valor, multa,\n"
            "       valor_mora_diaria, desconto, abatimento, despesas, desconto_diario, juros_multa, juros_mora, valor_pago,\n"
            "       sequencial_especie_titulo, numero_titulo_banco, codigo_indice, sequencial_nota_entrada, codigo_empenho,\n"
            "       codigo_objeto_custo, situacao_aprovacao, usuario_criacao)\n"
            "SELECT :T, n.codigo_empresa, :LOCAL, n.codigo_fornecedor, :NUMERO, :PARCELA, 'M', n.data_entrada, :VENC, :VENC,\n"
            "       :VALOR, 0, 0, 0, 0, 0, 0, 0, 0, 0, :ESPECIE, '.', coalesce(n.codigo_indice, 1), n.sequencial_nota_entrada,\n"
            "       n.codigo_empenho, n.codigo_objeto_custo,\n"
            // an invoice whose authorisation nobody has confirmed gets no instalment approved
            "       CASE WHEN n.retencao_pagamento IS NULL THEN :APROVACAO ELSE 'N' END, :USUARIO\n"
            "  FROM erp_mat.nota_entrada n WHERE n.sequencial_nota_entrada = :N"));
        auto registra = consulta(m_db, QStringLiteral(
            "INSERT INTO erp_mat.titulo_fechamento_nota (sequencial_nota_entrada, sequencial_titulo_pagar) VALUES (:N, :T)"));
        // The title's cost follows the invoice's distribution (erp_mat.pkg_nota_entrada_custo__
        // gera_custo_titulo_pagar, the same rule as a title added by hand or changed in finance).
        auto custoTitulo = consulta(m_db, QStringLiteral(
            "SELECT erp_mat.pkg_nota_entrada_custo__gera_custo_titulo_pagar(:N, :T, NULL)"));
        const bool varias = parcelas.size() > 1;
        for (const Parcela &p : parcelas) {
            const qint64 titulo = valor(m_db, QStringLiteral("SELECT nextval('erp_fin.sq_titulo_pagar')")).toLongLong();
            insere->ParamByName(QStringLiteral("T"))->SetAsLargeInt(titulo);
            insere->ParamByName(QStringLiteral("N"))->SetAsLargeInt(nota);
            insere->ParamByName(QStringLiteral("LOCAL"))->SetAsVariant(local);
            insere->ParamByName(QStringLiteral("NUMERO"))->SetAsString(
                varias ? QStringLiteral("%1/%2").arg(c.numero).arg(p.numero) : QString::number(c.numero));
            insere->ParamByName(QStringLiteral("PARCELA"))->SetAsInteger(p.numero);
            insere->ParamByName(QStringLiteral("VENC"))->SetAsDate(QDateToDateTime(p.vencimento));
            insere->ParamByName(QStringLiteral("VALOR"))->SetAsCurrency(p.valor);
            insere->ParamByName(QStringLiteral("ESPECIE"))->SetAsVariant(especie);
            insere->ParamByName(QStringLiteral("APROVACAO"))->SetAsString(
                criterio == QLatin1String("S") && p.numero == 1 && varias ? QStringLiteral("A") : QStringLiteral("N"));
            insere->ParamByName(QStringLiteral("USUARIO"))->SetAsString(UsuarioAtual().trimmed().toUpper());
            insere->ExecSQL();
            registra->ParamByName(QStringLiteral("N"))->SetAsLargeInt(nota);
            registra->ParamByName(QStringLiteral("T"))->SetAsLargeInt(titulo);
            registra->ExecSQL();
            custoTitulo->ParamByName(QStringLiteral("N"))->SetAsLargeInt(nota);
            custoTitulo->ParamByName(QStringLiteral("T"))->SetAsLargeInt(titulo);
            custoTitulo->Open();
            custoTitulo->Close();
        }
    }

    // The payables name the items they pay.
    executa(m_db, nota, QStringLiteral("SELECT erp_fin.pkg_titulo_pagar__concatena_itens_obs_titulo(:N)"));

    etapa(EtapaFechamento::Situacao);
    // Closed: whatever an XML import left pending on it is done.
    executa(m_db, nota, QStringLiteral("UPDATE erp_mat.nota_entrada SET situacao = 'F', fechamento_importacao = NULL\n"
                                       " WHERE sequencial_nota_entrada = :N"));

    // The stock-reclassification message: owed now, posted after the commit.
    etapa(EtapaFechamento::Reclassificacao);
    if (RecursoIntegracaoConfigurado(TReclassificacao::NomeApi, TReclassificacao::NomeRecurso))
        executa(m_db, nota, QStringLiteral(
            "INSERT INTO erp_mat.envio_webhook_nota_entrada (id_envio, sequencial_nota_entrada, operacao)\n"
            "VALUES (nextval('erp_mat.sq_envio_webhook_nota_entrada'), :N, 'I')"));

    etapa(EtapaFechamento::Commit);
    transacao.Commit();
}

void TFechamentoNota::recusaReabertura(qint64 nota) const
{
    // The invoice's own entry NF-e, authorised or sent and awaiting its answer, holds it as it
    // was sent: cancel the NF-e first, or correct it by a correction letter.
    if (const QString motivo = valor(m_db, nota, QStringLiteral(
            "SELECT erp_nfe.nfe_impede_alteracao(f.id_nota_fiscal) FROM erp_mat.nota_entrada n\n"
            "  JOIN erp_nfe.nota_fiscal f ON f.id_nota_fiscal = n.id_nota_fiscal AND f.tipo_documento = 0\n"
            "                            AND f.sequencial_nota = n.sequencial_nota_entrada\n"
            " WHERE n.sequencial_nota_entrada = :N")).toString();
        !motivo.isEmpty())
        throw Exception(motivo);
    // An outgoing return note that still stands (its document not cancelled) holds the invoice.
    if (valor(m_db, nota, QStringLiteral(
            "SELECT count(*) FROM erp_mat.entrada_nota_devolucao e\n"
            "  JOIN erp_mat.nota_devolucao d ON d.sequencial_nota_devolucao = e.id_nota_devolucao\n"
            "  JOIN erp_mat.nota_saida s ON s.sequencial_nota_saida = d.sequencial_nota_saida\n"
            "  LEFT JOIN erp_nfe.nota_fiscal f ON f.id_nota_fiscal = s.id_nota_fiscal\n"
            " WHERE e.sequencial_nota_entrada = :N AND coalesce(f.situacao, '') <> 'C'")).toLongLong() > 0)
        throw Exception(QStringLiteral("Atenção! Não é possivel reabrir a Nota, pois a mesma esta vinculada a uma Nota de "
                                       "Devolução. \nPor favor, verifique!"));
    // Closed assessment periods containing the entry date of an invoice with items.
    auto periodoFechado = [&](const char *tabela) {
        return valor(m_db, nota, QStringLiteral(
            "SELECT count(*) FROM erp_mat.nota_entrada n\n"
            "  JOIN %1 a ON a.codigo_empresa = n.codigo_empresa AND a.data_fechamento IS NOT NULL\n"
            "             AND n.data_entrada::date BETWEEN a.data_inicial AND a.data_final\n"
            " WHERE n.sequencial_nota_entrada = :N\n"
            "   AND EXISTS (SELECT 1 FROM erp_mat.item_entrada i WHERE i.sequencial_nota_entrada = n.sequencial_nota_entrada)")
                         .arg(QLatin1String(tabela))).toLongLong() > 0;
    };
    const bool icms = periodoFechado("erp_fis.apuracao_icms"), pisCofins = periodoFechado("erp_fis.apuracao_pis_cofins");
    if (icms && pisCofins)
        throw Exception(QStringLiteral("Não é possível reabrir a nota porque as Apurações ICMS/IPI e PIS/COFINS deste período já "
                                       "estão fechadas. Por favor, reabra as apurações para prosseguir com a reabertura da Nota!"));
    if (icms)
        throw Exception(QStringLiteral("Não é possível reabrir a nota porque a Apuração ICMS/IPI deste período já está fechada. "
                                       "Por favor, reabra a apuração para prosseguir com a reabertura da Nota!"));
    if (pisCofins)
        throw Exception(QStringLiteral("Não é possível reabrir a nota porque a Apuração PIS/COFINS deste período já está fechada. "
                                       "Por favor, reabra a apuração para prosseguir com a reabertura da Nota!"));

    // Titles of the invoice other than advances and contract titles.
    const QString titulos = QStringLiteral(
        " FROM erp_fin.titulo_pagar t WHERE t.sequencial_nota_entrada = :N AND coalesce(t.origem, 'M') NOT IN ('A', 'T')");
    if (valor(m_db, nota, QStringLiteral("SELECT count(*)") + titulos +
                              QStringLiteral(" AND (t.data_baixa IS NOT NULL OR coalesce(t.valor_pago, 0) > 0)")).toLongLong() > 0)
        throw Exception(QStringLiteral("Os títulos a pagar dessa nota já possuem pagamento! Por favor efetue o estorno do "
                                       "pagamento para depois reabrir a nota!"));
    if (valor(m_db, nota, QStringLiteral(
            "SELECT count(*) FROM erp_fin.item_pagamento_eletronico ip\n"
            "  JOIN erp_mat.titulo_fechamento_nota g ON g.sequencial_titulo_pagar = ip.sequencial_titulo_pagar\n"
            " WHERE g.sequencial_nota_entrada = :N")).toLongLong() > 0)
        throw Exception(QStringLiteral("Os títulos a pagar dessa nota já foram enviados ao banco em uma remessa! Por favor, "
                                       "verifique!"));

    // Financial approval of the payables.
    const Cabecalho c = leCabecalho(m_db, nota, false);
    const int aprovacaoPagamento =
        valor(m_db, QStringLiteral("SELECT coalesce(max(aprovacao_pagamento), 0) FROM erp.config_erp")).toInt();
    if (aprovacaoPagamento != 1 || (c.origem != QLatin1String("M") && c.origem != QLatin1String("D") &&
                                    c.origem != QLatin1String("R")))
        return;
    auto q = consulta(m_db, QStringLiteral(
        "WITH vinculados AS (SELECT vn.sequencial_titulo_pagar FROM erp_mat.vencimentos_nota vn WHERE vn.sequencial_nota_entrada = :N),\n"
        "titulos AS (\n"
        "  SELECT t.situacao_aprovacao, t.sequencial_especie_titulo, coalesce(e.necessita_aprovacao, 0) AS necessita\n"
        "    FROM erp_fin.titulo_pagar t LEFT JOIN erp_fin.especie_titulo e ON e.sequencial_especie_titulo = t.sequencial_especie_titulo\n"
        "   WHERE (t.sequencial_titulo_pagar IN (SELECT sequencial_titulo_pagar FROM vinculados)\n"
        "          OR (NOT EXISTS (SELECT 1 FROM vinculados) AND t.sequencial_nota_entrada = :N))\n"
        "     AND coalesce(t.situacao_aprovacao, 'N') <> 'C' AND coalesce(t.origem, 'M') NOT IN ('A', 'T'))\n"
        "SELECT count(*) AS quantidade, count(*) FILTER (WHERE situacao_aprovacao IN ('V', 'A')) AS aprovados,\n"
        "       count(*) FILTER (WHERE necessita = 1) AS necessitam,\n"
        "       (SELECT coalesce(max(p.aprova_titulo_fechamento_nota), 0) FROM erp_fin.parametros p\n"
        "         WHERE p.codigo_empresa = (SELECT codigo_empresa FROM erp_mat.nota_entrada WHERE sequencial_nota_entrada = :N)) AS aprova,\n"
        "       (SELECT coalesce(max(p.permite_aprovacao_criador), 0) FROM erp_fin.parametros p\n"
        "         WHERE p.codigo_empresa = (SELECT codigo_empresa FROM erp_mat.nota_entrada WHERE sequencial_nota_entrada = :N)) AS permite,\n"
        // Whether the user endorses or approves in the approval hierarchy of a title's species.
        "       EXISTS (SELECT 1 FROM titulos x\n"
        "                 JOIN erp_fin.especie_titulo e ON e.sequencial_especie_titulo = x.sequencial_especie_titulo\n"
        "                 JOIN erp_ger.tipo_alcada ta ON ta.id_tipo_alcada = e.id_tipo_alcada\n"
        "                 JOIN erp_ger.alcada a ON a.id_tipo_alcada = ta.id_tipo_alcada\n"
        "                 JOIN erp_ger.alcada_hierarquia h ON h.id_alcada = a.id_alcada AND h.tipo IN ('V', 'A')\n"
        "                 JOIN erp_rh.funcionario f ON f.codigo_funcionario = h.codigo_funcionario\n"
        "                WHERE upper(f.username) = :USUARIO) AS aprovador\n"
        "  FROM titulos"));
    q->ParamByName(QStringLiteral("N"))->SetAsLargeInt(nota);
    q->ParamByName(QStringLiteral("USUARIO"))->SetAsString(UsuarioAtual().trimmed().toUpper());
    q->Open();
    const bool aprovados = q->FieldByName(QStringLiteral("APROVADOS"))->AsInteger() > 0;
    const bool necessitam = q->FieldByName(QStringLiteral("NECESSITAM"))->AsInteger() > 0;
    const int aprova = q->FieldByName(QStringLiteral("APROVA"))->AsInteger();
    const int permite = q->FieldByName(QStringLiteral("PERMITE"))->AsInteger();
    if (q->FieldByName(QStringLiteral("QUANTIDADE"))->AsInteger() == 0 || !aprovados || aprova != 0)
        return;
    // With the creator allowed to approve, only one who endorses or approves in the hierarchy of the
    // titles' species may reopen.
    const bool aprovador = q->FieldByName(QStringLiteral("APROVADOR"))->AsBoolean();
    if ((permite == 0 && !necessitam) || (permite == 1 && necessitam && !aprovador))
        throw Exception(QStringLiteral("Os títulos a pagar dessa nota já passaram por aprovação financeira! Por favor efetue o "
                                       "cancelamento da aprovação para depois reabrir a nota!"));
}

void TFechamentoNota::Reabre(qint64 nota)
{
    TTransactionScope transacao(m_db);
    etapa(EtapaFechamento::Inicio);
    const Cabecalho c = leCabecalho(m_db, nota, true);
    if (!c.existe)
        throw Exception(QStringLiteral("Nota de Entrada não encontrada!"));
    if (c.situacao != QLatin1String("F"))
        throw Exception(QStringLiteral("Somente uma Nota de Entrada fechada pode ser reaberta!"));
    recusaReabertura(nota);
    etapa(EtapaFechamento::LotesDevolucao);
    ReabreLotesDevolucao(m_db, nota);
    if (const QString inventario = InventarioFechado(m_db, nota, QStringLiteral("Reabrir")); !inventario.isEmpty())
        throw Exception(inventario);
    // The invoice's items leave the observation of its payables that closing wrote them into.
    executa(m_db, nota, QStringLiteral("SELECT erp_fin.pkg_titulo_pagar__apagar_itens_obs_titulo(:N)"));
    // The product reception of the invoice (its number and series, from its supplier) is in process
    // again.
    executa(m_db, nota, QStringLiteral(
        "UPDATE erp_ven.recepcao_produto r SET data_fim_processo = NULL, usuario_fim_processo = NULL\n"
        "  FROM erp_mat.nota_entrada n\n"
        "  LEFT JOIN erp_mat.fornecedor f ON f.codigo_fornecedor = n.codigo_fornecedor\n"
        " WHERE n.sequencial_nota_entrada = :N AND r.numero_nota_entrada = n.nota_entrada AND r.serie = n.serie\n"
        "   AND (r.id_entidade IS NULL OR r.id_entidade = f.id_entidade)\n"
        "   AND (r.codigo_empresa IS NULL OR r.codigo_empresa = n.codigo_empresa)"));

    etapa(EtapaFechamento::TitulosPagar);
    const QString gerados = QStringLiteral(
        "(SELECT g.sequencial_titulo_pagar FROM erp_mat.titulo_fechamento_nota g WHERE g.sequencial_nota_entrada = :N)");
    for (const char *tabela : {"erp_fin.custo_titulo_pagar", "erp_fin.titulo_pagar_modalidade", "erp_fin.titulo_pagar_aprovacao",
                               "erp_fin.titulo_pagar_anexos",
                               "erp_fin.titulo_pagar"})
        executa(m_db, nota, QStringLiteral("DELETE FROM %1 WHERE sequencial_titulo_pagar IN ").arg(QLatin1String(tabela)) + gerados);
    executa(m_db, nota, QStringLiteral("DELETE FROM erp_mat.titulo_fechamento_nota WHERE sequencial_nota_entrada = :N"));

    etapa(EtapaFechamento::Custo);
    executa(m_db, nota, QStringLiteral("DELETE FROM erp_mat.nota_entrada_custo WHERE sequencial_nota_entrada = :N AND origem = 'F'"));
    // The freight's spread, with the shares its carried stock purchases' items took into their unit cost.
    executa(m_db, nota, QStringLiteral("SELECT erp_mat.pkg_nota_entrada_custo__retira_custo_nota_frete(:N)"));
    // The rows the invoice's own payables took from its distribution follow what is left of it.
    executa(m_db, nota, QStringLiteral("DELETE FROM erp_fin.custo_titulo_pagar c\n"
                                       " WHERE c.origem = 'A' AND c.sequencial_titulo_pagar IN (SELECT t.sequencial_titulo_pagar\n") +
                            QLatin1String(kTitulosProprios) +
                            QStringLiteral("\n   AND t.sequencial_tributacao_entrada IS NULL)"));
    executa(m_db, nota, QStringLiteral("SELECT erp_mat.pkg_nota_entrada_custo__gera_custo_titulo_pagar(:N, t.sequencial_titulo_pagar, NULL)\n") +
                            QLatin1String(kTitulosProprios) +
                            QStringLiteral("\n   AND t.sequencial_tributacao_entrada IS NULL\n"
                                           "   AND NOT EXISTS (SELECT 1 FROM erp_fin.custo_titulo_pagar c\n"
                                           "                    WHERE c.sequencial_titulo_pagar = t.sequencial_titulo_pagar)"));

    etapa(EtapaFechamento::LivroFiscal);
    executa(m_db, nota, QStringLiteral("DELETE FROM erp_fis.livro_entrada WHERE sequencial_nota_entrada = :N"));

    etapa(EtapaFechamento::OrdemCompra);
    executa(m_db, nota, QStringLiteral("SELECT erp_mat.pkg_nota_entrada__estornaordemcompra(:N)"));

    etapa(EtapaFechamento::Estoque);
    executa(m_db, nota, QStringLiteral(
        "UPDATE erp_mat.estoque e SET quantidade = coalesce(e.quantidade, 0) - m.quantidade\n"
        "  FROM (SELECT codigo_almoxarifado, codigo_material, sum(quantidade) AS quantidade\n"
        "          FROM erp_mat.movimento_estoque_nota WHERE sequencial_nota_entrada = :N\n"
        "         GROUP BY codigo_almoxarifado, codigo_material) m\n"
        " WHERE e.codigo_almoxarifado = m.codigo_almoxarifado AND e.codigo_material = m.codigo_material"));
    executa(m_db, nota, QStringLiteral("DELETE FROM erp_mat.movimento_estoque_nota WHERE sequencial_nota_entrada = :N"));

    etapa(EtapaFechamento::Situacao);
    executa(m_db, nota, QStringLiteral(
        "UPDATE erp_mat.nota_entrada SET situacao = 'A', usuario_baixa_divergencia = NULL, data_baixa_divergencia = NULL,\n"
        "       justificativa_baixa_divergen = NULL,\n"
        // A return note cancelled frees the invoice it came from as typed by hand.
        "       importada = CASE WHEN EXISTS (SELECT 1 FROM erp_mat.entrada_nota_devolucao e\n"
        "                                      JOIN erp_mat.nota_devolucao d ON d.sequencial_nota_devolucao = e.id_nota_devolucao\n"
        "                                      JOIN erp_mat.nota_saida s ON s.sequencial_nota_saida = d.sequencial_nota_saida\n"
        "                                      JOIN erp_nfe.nota_fiscal f ON f.id_nota_fiscal = s.id_nota_fiscal\n"
        "                                     WHERE e.sequencial_nota_entrada = :N AND f.situacao = 'C')\n"
        "                        THEN 0 ELSE importada END\n"
        " WHERE sequencial_nota_entrada = :N"));

    etapa(EtapaFechamento::Reclassificacao);
    if (RecursoIntegracaoConfigurado(TReclassificacao::NomeApi, TReclassificacao::NomeRecurso))
        executa(m_db, nota, QStringLiteral(
            "INSERT INTO erp_mat.envio_webhook_nota_entrada (id_envio, sequencial_nota_entrada, operacao)\n"
            "VALUES (nextval('erp_mat.sq_envio_webhook_nota_entrada'), :N, 'D')"));

    etapa(EtapaFechamento::Commit);
    transacao.Commit();
}

QStringList EnviaWebhooksNotaEntrada(TDatabase *database, qint64 nota, std::function<QString(qint64, const QString &)> posta)
{
    if (!posta) {
        posta = [](qint64 n, const QString &operacao) {
            TReclassificacao reclassificacao;
            return reclassificacao.Post_Reclassificacao(QString::number(n), operacao, QStringLiteral("NF"), QStringLiteral("N"));
        };
    }
    return integracao::EnviaReclassificacoesPendentes(
        database, {QStringLiteral("erp_mat.envio_webhook_nota_entrada"), QStringLiteral("sequencial_nota_entrada")}, nota,
        posta);
}

}  // namespace notaentrada
