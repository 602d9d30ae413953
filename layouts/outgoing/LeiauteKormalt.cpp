#include "LeiauteKormalt.h"
#include "LeiturasNota.h"

#include "DateTime.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "Rotinas.h"
#include "TField.h"
#include "TParams.h"
#include "TQuery.h"
#include "TRDprint.h"
#include "U_ERP_Texto.h"
#include "U_Nota_Faturada.h"

#include <algorithm>

namespace saida {

LeiauteKormalt::LeiauteKormalt(TF_Nota_Faturada &painel, const Modelo &m, const RodapeFiscal &r, const Folhas &f, const Kormalt &k)
    : LeiauteFolhas(painel, m, r, f), k(k)
{
}

QString LeiauteKormalt::Sql(const char *texto) const { return QString::fromLatin1(k.tag) + QLatin1Char(' ') + QString::fromUtf8(texto); }

// Written straight to the port, the job has no preview.
void LeiauteKormalt::PreparaImpressora(TRDprint &printer)
{
    if (!k.portaDoFaturamento)
        return;
    printer.PortaComunicacao = PortaDoFaturamento(k.tag);
    if (!k.gerenciador) {
        printer.UsaGerenciadorImpr = false;
        printer.OpcoesPreview.Preview = false;
    }
}

void LeiauteKormalt::Cabecalho()
{
    LeiauteFolhas::Cabecalho();
    PrimeiraFolha();
}

bool LeiauteKormalt::Salta(TQuery &q)
{
    // Company 6's form leaves out the seal row of a load list sealed with ".".
    return k.regimeRicms && q.FieldByName(QStringLiteral("DESCRICAO"))->AsString() == QLatin1String("NUMERO DO LACRE..........:  .");
}

QString LeiauteKormalt::PesoItem(TQuery &q) { return M("#####.00", q.FieldByName(QStringLiteral("PESO_LIQUIDO"))->AsFloat()); }

void LeiauteKormalt::LinhaProduto(TQuery &q)
{
    LeiauteFolhas::LinhaProduto(q);
    auto f = [&](const char *c) { return q.FieldByName(QString::fromLatin1(c)); };
    if (!suframa)
        Poe("item_icms_inteiro", M("#0", f("ALIQUOTA_ICMS")->AsFloat()), linha);
    Poe("item_ipi_aliquota", M("#0", f("ALIQUOTA_IPI")->AsFloat()), linha);
    Poe("item_ipi", M("###,###,##0.00", f("VALOR_IPI")->AsFloat()), linha);
}

// Every row adds its amount to the carried total, an observation row too.
void LeiauteKormalt::LinhaObservacao(TQuery &q)
{
    LeiauteFolhas::LinhaObservacao(q);
    Transporta(q.FieldByName(QStringLiteral("TOTAL_ITEM"))->AsFloat());
}

// The NCM codes of the invoice's classifications on the line below the last row ("ncm_fim", a
// shorter cell, when that is the carry-out line's place).
void LeiauteKormalt::AposItens()
{
    TQuery q;
    AbreClassificacoes(q);
    QStringList ncm;
    for (q.First(); !q.Eof(); q.Next())
        ncm << q.FieldByName(QStringLiteral("Classificacao_Fiscal"))->AsString();
    linhaNcm = linha + 1;
    const bool fim = Tem("ncm_fim") && linhaNcm >= C("ncm_fim").linha;
    Poe(fim ? "ncm_fim" : "ncm", QStringLiteral("NCM: ") + ncm.join(QStringLiteral(" / ")), linhaNcm);
}

// The ICMS-group notes in their lines below the NCM line (above the order's body note where that
// shares them); then that note and, on a continued invoice, the CAT 32/96 text.
void LeiauteKormalt::Observacoes()
{
    const QString nota = NotaPedido();
    const Celula &area = C("observacao");
    int ultima = area.linha + area.linhas - 1;
    const int linhaNota = C("nota_pedido").linha;
    if (!nota.isEmpty() && linhaNota >= area.linha && linhaNota <= ultima)
        ultima = linhaNota - 1;
    TQuery &q = k.regimeRicms ? AbreObservacoesRegime() : AbreObservacoes();
    int l = std::max(area.linha, linhaNcm + 1);
    if (k.observacoesSempre || V("TOTAL_PRODUTOS") != V("BASE_ICMS"))
        LinhasNotas(q, l, ultima, k.regimeRicms ? 1 : 3);
    q.Close();
    Poe("nota_pedido", nota);
    AutorizacaoContinuada();
    Poe("observacoes", S("OBSERVACOES"));
}

bool LeiauteKormalt::ImprimeMarca() const
{
    const QString especie = S("ESPECIE");
    const QString categoria = S("CATEGORIA_PEDIDO_NOTA");
    return especie != QLatin1String("NS") && especie != QLatin1String("NA") && categoria != QLatin1String("99") &&
           categoria != QLatin1String("150");
}

void LeiauteKormalt::Rodape()
{
    Poe("pedido", QStringLiteral("Pedido No. - ") + S("NUMERO_PEDIDO"));
    fimResumo = 0;
    const bool estrangeiro = S("UF_CLIENTE").isEmpty();
    if (estrangeiro) {
        Poe("contrato", NumeroContrato(K("SEQUENCIAL_NOTA_SAIDA")));
        NotaContratoECambio();
    } else {
        TQuery &par = p.Q_Parametros;
        if (par.IsEmpty() || par.FieldByName(QStringLiteral("PERCENTUAL_BASE"))->AsFloat() == 0)
            Resumo();
        if (k.avisos && S("ESPECIE") == QLatin1String("NS") && S("CATEGORIA_PEDIDO_NOTA") == QLatin1String("99"))
            Avisos();
        else
            Pauta();
        Vencimentos();
    }
    UltimaFolha("folha", k.linhaFolha[estrangeiro]);
    fimResumo = k.linhaGrade[estrangeiro] - 1;
    Classificacoes(8);
    Pe(true);
}

void LeiauteKormalt::FechaFolha()
{
    NotasFolhaFechada("cat_continua");
    Pe(false);
}

void LeiauteKormalt::Marca()
{
    TQuery s;
    s.SQL.SetText(Sql("select controla_numeracao_nota, serie from erp_ven.parametros where codigo_empresa = :empresa"));
    s.ParamByName(QStringLiteral("empresa"))->SetAsLargeInt(nota.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt());
    s.Open();
    const QString serie = s.IsEmpty() ? QString() : s.FieldByName(QStringLiteral("serie"))->AsString().trimmed();
    if (serie.isEmpty()) {
        MessageDlg(QStringLiteral("É necessário informar a Série no Cadastro de Parâmetros de Vendas, na aba Faturamento, para a empresa ") +
                       S("CODIGO_EMPRESA") + QStringLiteral("."),
                   mtWarning, {mbOK});
        Abort();
    }
    MarcaComSerie(serie);
}

// The foot of every sheet: the receipt stub and the delivery place (the stub's number goes with
// the header).
void LeiauteKormalt::Pe(bool ultima)
{
    Poe("canhoto_cliente", (QStringLiteral("Cliente: ") + S("NOME_CLIENTE")).left(k.larguraCliente));
    Poe("canhoto_valor", QString::fromUtf8(ultima ? k.totalUltima : "Valor Total: ") + M("###,###,##0.00", V("VALOR_TOTAL")));
    if (!S("FILIAL_LOCAL_ENTREGA").isEmpty())
        Poe("local_entrega", RetiraCaracteresEspeciais((QStringLiteral("Local de Entrega: ") + S("FILIAL_LOCAL_ENTREGA")).left(70)));
}

// The order's body note (an error reading it leaves it out).
QString LeiauteKormalt::NotaPedido()
{
    try {
        TQuery q;
        q.SQL.SetText(Sql("SELECT substr(replace(pedido.observacao_corpo_nota, chr(13), ''), 1, %1) AS observacao"
                          " FROM erp_ven.pedido JOIN erp_mat.nota_saida ON nota_saida.sequencial_pedido = pedido.sequencial_pedido"
                          " WHERE nota_saida.sequencial_nota_saida = :sequencial_nota_saida")
                          .arg(k.larguraNotaPedido));
        q.ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsLargeInt(K("SEQUENCIAL_NOTA_SAIDA"));
        q.Open();
        return q.IsEmpty() ? QString() : JuntaLinhas(q.FieldByName(QStringLiteral("observacao"))->AsString());
    } catch (const EDatabaseError &) {
        return {};
    }
}

// Company 6's notes: the ICMS group's observations of the invoice's products that apply to every
// customer or, when the group asks for it, to customers under the RICMS regime; the customer of
// the order for marchant or distributed load lists, else the invoice's.
TQuery &LeiauteKormalt::AbreObservacoesRegime()
{
    auto quantidade = [](TQuery &c) { return c.Active() && !c.IsEmpty() ? c.FieldByName(QStringLiteral("QUANTIDADE"))->AsInteger() : 0; };
    const bool doPedido = quantidade(p.Q_VerificaMarchant) > 0 || quantidade(p.Q_VerificaDistribuicao) > 0;
    TQuery &q = p.Q_Observacao;
    q.Close();
    Consulta(q, Sql("SELECT DISTINCT replace(substr(g.observacao, 1, 150), chr(13), '') AS OBSERVACAO") +
                    ItensGrupoIcms(doPedido ? QStringLiteral("pe.codigo_cliente") : QStringLiteral("n.codigo_cliente")) +
                    QStringLiteral(" WHERE i.sequencial_nota_saida = :sequencial_nota_saida AND rtrim(g.observacao) IS NOT NULL"
                                   "  AND ((g.regime_ricms_decreto_49113 = 1 AND cl.regime_ricms_decreto_49113 = 1)"
                                   "   OR g.regime_ricms_decreto_49113 = 0)"
                                   " ORDER BY 1"));
    q.ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsLargeInt(K("SEQUENCIAL_NOTA_SAIDA"));
    q.Open();
    return q;
}

// Guideline prices above the sold price: the base the guideline adds (net weight times the
// guideline price less the item's total), reduced as the ICMS group reduces it, and its ICMS. The
// heading goes on the form's line or below the summary's last row; a continued invoice keeps the
// last line free.
void LeiauteKormalt::Pauta()
{
    TQuery tabela;
    tabela.SQL.SetText(Sql("SELECT C.tabela_pauta FROM erp.config_erp C"));
    tabela.Open();
    const qint64 tabelaPauta = tabela.IsEmpty() ? 0 : tabela.FieldByName(QStringLiteral("tabela_pauta"))->AsLargeInt();
    const Celula &area = C("pauta_codigo");
    const int cabecalho = std::max(rodape.linhaPauta, fimResumo + 1);
    const int ultima = std::min(area.linha + area.linhas - 1, folhasNota > 1 ? rodape.ultimaPauta - 1 : rodape.ultimaPauta);
    TQuery &pauta = p.Q_VerificaPauta;
    TQuery &reducao = p.Q_VerificaReducao;
    int l = cabecalho;
    for (itens.First(); !itens.Eof() && l < ultima; itens.Next()) {
        TField *produto = itens.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"));
        if (produto->IsNull())
            continue;
        pauta.Close();
        pauta.ParamByName(QStringLiteral("sequencial_produto"))->SetAsLargeInt(produto->AsLargeInt());
        pauta.ParamByName(QStringLiteral("sequencial_tabela_preco"))->SetAsLargeInt(tabelaPauta);
        pauta.Open();
        const bool tem = !pauta.IsEmpty();
        const double preco = tem ? pauta.FieldByName(QStringLiteral("preco"))->AsFloat() : 0;
        pauta.Close();
        if (!tem || preco <= itens.FieldByName(QStringLiteral("VALOR_UNITARIO"))->AsFloat())
            continue;
        reducao.Close();
        reducao.ParamByName(QStringLiteral("sequencial_produto"))->SetAsLargeInt(produto->AsLargeInt());
        reducao.ParamByName(QStringLiteral("sequencial_pedido"))->SetAsLargeInt(K("SEQUENCIAL_PEDIDO"));
        reducao.Open();
        double base = itens.FieldByName(QStringLiteral("PESO_LIQUIDO"))->AsFloat() * preco - itens.FieldByName(QStringLiteral("TOTAL_ITEM"))->AsFloat();
        double icms = 0;
        if (!reducao.IsEmpty() && !reducao.FieldByName(QStringLiteral("reducao"))->IsNull() &&
            !reducao.FieldByName(QStringLiteral("aliquota"))->IsNull()) {
            base -= base * reducao.FieldByName(QStringLiteral("reducao"))->AsFloat() / 100;
            icms = base * reducao.FieldByName(QStringLiteral("aliquota"))->AsFloat() / 100;
        }
        reducao.Close();
        if (l == cabecalho)
            Poe("pauta_titulo", QStringLiteral("Pauta Fiscal:   Produto   Base Calculo   ICMS"), cabecalho);
        ++l;
        Poe("pauta_codigo", itens.FieldByName(QStringLiteral("CODIGO_PRODUTO"))->AsString(), l);
        Poe("pauta_base", M("#,###,##0.00", base), l);
        Poe("pauta_icms", M("#,###,##0.00", icms), l);
    }
}

// The notice lines (the issuer's new state registration and address) below the summary, each a
// setting of the layout ("aviso1" to "aviso3").
void LeiauteKormalt::Avisos()
{
    int l = std::max(fimResumo, rodape.linhaResumo);
    for (const char *nome : {"aviso1", "aviso2", "aviso3"})
        Poe("aviso", Parametro(k.avisos, nome), ++l);
}

// Company 6's due dates: one title's date, or " / " and each date of several titles.
void LeiauteKormalt::Vencimentos()
{
    if (!k.vencimentos)
        return;
    TQuery q;
    q.SQL.SetText(Sql("SELECT tr.data_vencimento, count(*) OVER () AS titulos"
                      " FROM erp_fin.relacionamento_titulo_receber rtr"
                      " JOIN erp_mat.nota_saida ns ON ns.sequencial_nota_saida = rtr.sequencial_nota_saida"
                      " JOIN erp_fin.titulo_receber tr ON tr.sequencial_titulo_receber = rtr.sequencial_titulo_receber"
                      " WHERE ns.codigo_empresa = :codigo_empresa AND ns.sequencial_nota_saida = :sequencial_nota_saida"
                      " ORDER BY tr.data_vencimento"));
    q.ParamByName(QStringLiteral("codigo_empresa"))->SetAsLargeInt(nota.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt());
    q.ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsLargeInt(K("SEQUENCIAL_NOTA_SAIDA"));
    q.Open();
    QString texto = QStringLiteral("Data Vencimento: ");
    const bool varios = !q.IsEmpty() && q.FieldByName(QStringLiteral("titulos"))->AsInteger() > 1;
    QStringList datas;
    for (q.First(); !q.Eof(); q.Next()) {
        TField *d = q.FieldByName(QStringLiteral("data_vencimento"));
        const QString data = d->IsNull() ? QString() : FormatDateTime(QStringLiteral("dd/mm/yyyy"), d->AsDateTime());
        if (!datas.contains(data))
            datas << data;
    }
    for (const QString &data : datas)
        texto += varios ? QStringLiteral(" / ") + data : data;
    Poe("vencimentos", texto);
}

// A foreign customer's order note, the cell's width a line, and the exchange rate of the export
// order's containers below it; where the two share lines the note leaves the rate its line.
void LeiauteKormalt::NotaContratoECambio()
{
    TQuery c;
    c.SQL.SetText(Sql("SELECT 'COTACAO ' || m.descricao || ' R$' AS desc_cotacao, c.valor_taxa_cambio AS valor_cotacao"
                      " FROM erp_ven.container_produto cp"
                      " JOIN erp_ven.container c ON c.id_container = cp.id_container"
                      " JOIN erp_ven.invoice i ON i.id_invoice = c.id_invoice"
                      " JOIN erp_ven.ordem_venda o ON o.id_ordem_venda = i.id_ordem_venda"
                      " JOIN erp_fin.indice m ON m.codigo_indice = o.codigo_moeda"
                      " WHERE c.sequencial_pedido = :sequencial_pedido LIMIT 1"));
    c.ParamByName(QStringLiteral("sequencial_pedido"))->SetAsLargeInt(K("SEQUENCIAL_PEDIDO"));
    c.Open();
    const QString cambio = c.IsEmpty() ? QString()
                                       : c.FieldByName(QStringLiteral("desc_cotacao"))->AsString() +
                                             M("###,###,##0.000", c.FieldByName(QStringLiteral("valor_cotacao"))->AsFloat());

    const Celula &area = C("observacao_pedido");
    const Celula &linhaCambio = C("cambio");
    int pedacos = std::min(area.linhas, k.pedacosNotaContrato);
    if (!cambio.isEmpty() && linhaCambio.linha < area.linha + pedacos)
        pedacos = std::min(pedacos, linhaCambio.linha + linhaCambio.linhas - 1 - area.linha);
    int l = area.linha;
    const QString texto = ObservacaoNotaPedido(K("SEQUENCIAL_PEDIDO"));
    for (int i = 0; i < pedacos && i * area.largura < texto.size(); ++i)
        Poe("observacao_pedido", texto.mid(i * area.largura, area.largura), l++);
    Poe("cambio", cambio, std::max(linhaCambio.linha, l));
}

}  // namespace saida
