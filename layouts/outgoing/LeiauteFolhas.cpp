/*
 * Lays out an invoice whose item band runs over several sheets, carrying a running total from each
 * sheet to the next. ImprimeNota resets the sheet number and total and runs the frame. Rows print
 * on linha, and a step that needs another line calls Avanca, which hands over to QuebraPagina once
 * the band is full; Reserva forces that break early. Row methods add their amount to transportado
 * after placing the row, so a break sees only the rows already finished. The sheet count
 * folhasNota is worked out from the data in ItensAbertos; it does not decide where a sheet breaks.
 */
#include "LeiauteFolhas.h"

#include "TField.h"
#include "TParams.h"
#include "TQuery.h"
#include "TRDprint.h"
#include "U_ERP_Texto.h"
#include "U_Nota_Faturada.h"

#include <algorithm>
#include <cmath>

namespace saida {

LeiauteFolhas::LeiauteFolhas(TF_Nota_Faturada &painel, const Modelo &m, const RodapeFiscal &r, const Folhas &f)
    : LeiauteRodapeFiscal(painel, m, r), folhas(f)
{
}

void LeiauteFolhas::Cabecalho()
{
    LeiauteRodapeFiscal::Cabecalho();
    Poe("numero_canhoto", M("000000", numero));
    for (const CampoFolha &c : folhas.cabecalho) {
        // The test reads folhaAtual, so QuebraPagina must raise it before calling Cabecalho, or
        // the first sheet's cells would print again on the second.
        if ((c.folha == CampoFolha::Primeira && folhaAtual != 1) || (c.folha == CampoFolha::Seguintes && folhaAtual == 1))
            continue;
        Poe(c.celula, !c.campo ? M("000000", numero) : c.data ? D(c.campo) : S(c.campo));
    }
    if (folhas.primeiraFolha)
        PrimeiraFolha();
}

void LeiauteFolhas::PreparaImpressora(TRDprint &printer)
{
    if (folhas.portaFaturamento)
        printer.PortaComunicacao = PortaDoFaturamento(folhas.portaFaturamento);
    // With PrimeiroTrabalho the first call finds m_previaLigada false and turns the preview on.
    // Later calls leave the option as it stands instead of clearing it.
    if (folhas.previa == Previa::CadaTrabalho || (folhas.previa == Previa::PrimeiroTrabalho && !m_previaLigada))
        printer.OpcoesPreview.Preview = true;
    // Set after the test above; set before it, not even the first job would turn the preview on.
    m_previaLigada = folhas.previa == Previa::PrimeiroTrabalho;
}

void LeiauteFolhas::Marca()
{
    if (folhas.numeroProprio)
        MarcaComSerieDaEmpresa();
    else
        LeiauteRodapeFiscal::Marca();
}

void LeiauteFolhas::ItensAbertos()
{
    if (folhas.contagem == Contagem::Linhas)
        folhasNota = ContaFolhas();
    else if (folhas.contagem == Contagem::Registros)
        folhasNota = FolhasPara(itens.RecordCount());
}

QString LeiauteFolhasPedido::ConsultaItens() { return p.Q_Item_Pedido.SQL.Text(); }

void LeiauteFolhasPedido::Transportador()
{
    const QString nome = NomeTransportador();
    if (nome.isEmpty())
        TransportadorIdentificacao();
    else
        TransportadorIdentificacao(nome);
    VolumesPesoGravados();
}

void LeiauteFolhasPedido::LinhaItemPedido(TQuery &q, const QString &descricao, const char *mascaraUnitario)
{
    auto f = [&](const char *c) { return q.FieldByName(QString::fromLatin1(c)); };
    Poe("item_codigo", f("CODIGO_PRODUTO")->AsString(), linha);
    Poe("item_descricao", descricao, linha);
    Poe("item_classificacao", f("CLASSIFICACAO_FISCAL")->AsString(), linha);
    Poe("item_st", f("CODIGO_SITUACAO_TRIBUTARIA")->AsString(), linha);
    Poe("item_unidade", f("CODIGO_UNIDADE_MEDIDA")->AsString(), linha);
    Poe("item_quantidade", M(",0.00", f("QUANTIDADE")->AsFloat()), linha);
    Poe("item_unitario", M(mascaraUnitario, f("VALOR_UNITARIO")->AsFloat()), linha);
    Poe("item_total", M("##,###,##0.00#", f("VALOR_TOTAL_PRODUTO")->AsFloat()), linha);
    Poe("item_icms", Aliquota(f("ALIQUOTA_ICMS"), "##%"), linha);
    Transporta(f("VALOR_TOTAL_PRODUTO")->AsFloat());
}

void LeiauteFolhasPedido::MarcaImpressa(bool serieU, const char *tag)
{
    TQuery u;
    // The tag is joined in front of the statement as plain text, which is why both variants start
    // with a space.
    u.SQL.SetText(QString::fromLatin1(tag) + (serieU ? QStringLiteral(" UPDATE erp_mat.nota_saida SET situacao = 'I', serie = 'U'")
                                                     : QStringLiteral(" UPDATE erp_mat.nota_saida SET situacao = 'I'")) +
                  QStringLiteral(" WHERE sequencial_nota_saida = :sequencial"));
    u.ParamByName(QStringLiteral("sequencial"))->SetAsLargeInt(K("SEQUENCIAL_NOTA_SAIDA"));
    u.ExecSQL();
}

void LeiauteFolhas::PrimeiraFolha()
{
    // Cabecalho runs again for each continuation sheet, so without this test the seal line would
    // be repeated there.
    if (folhaAtual != 1)
        return;
    p.numero_nota_inicial = numero;
    if (Tem("selo"))
        Poe("selo", LinhaSelo());
}

void LeiauteFolhas::ImprimeNota()
{
    transportado = 0;
    folhaAtual = 1;
    LeiauteRodapeFiscal::ImprimeNota();
    // QuebraPagina prints this foot for the closed sheets; the last sheet never reaches a break,
    // so its foot comes from here.
    PeDasFolhas();
}

void LeiauteFolhas::Itens()
{
    transportado = 0;
    folhaAtual = 1;
    LeiauteRodapeFiscal::Itens();
    --linha;  // the band's last line: every later line of the band is advanced to first
    AposItens();
}

void LeiauteFolhas::Avanca()
{
    ++linha;
    ++corpo;
    // May move linha to a new sheet, so callers must read linha after this call, not before.
    QuebraPagina();
}

void LeiauteFolhas::Reserva(int linhas)
{
    const int ultima = folhaAtual > 1 && folhas.ultimaContinuacao ? folhas.ultimaContinuacao : folhas.ultimaLinha;
    // With the band ending at 40, three lines from 38 end exactly at 40 and stay; from 39 they
    // would need 41, so linha is pushed to 41 and the break follows. A linha already past the band
    // is left for QuebraPagina to handle.
    if (linha <= ultima && linha + linhas - 1 > ultima) {
        linha = ultima + 1;
        QuebraPagina();
    }
}

void LeiauteFolhas::QuebraPagina()
{
    // Chosen before folhaAtual goes up: this is the limit of the sheet being closed, not of the
    // next one.
    const int ultima = folhaAtual > 1 && folhas.ultimaContinuacao ? folhas.ultimaContinuacao : folhas.ultimaLinha;
    if (linha <= ultima)
        return;
    // Taken once, so the carry-out and carry-in lines show the same amount.
    const double total = double(transportado) / 100;
    // The minimum keeps the line just below the band even if linha has jumped further: with the
    // band ending at 40 and linha at 43, it prints on 41.
    LinhaTransporte(false, std::min(linha, ultima + 1), total);
    // Masks, foot and closing notes belong to the full sheet and must all be printed before
    // Novapagina.
    InutilizaTotais();
    PeDasFolhas();
    FechaFolha();
    rd->Novapagina();
    ++folhaAtual;
    Cabecalho();
    linha = folhas.linhaEntrada ? folhas.linhaEntrada : C("item_codigo").linha;
    LinhaTransporte(true, linha, total);
    // The carry-in line has used this line; the pending row goes on the next one.
    ++linha;
}

void LeiauteFolhas::LinhaTransporte(bool entrada, int l, double total)
{
    auto texto = [](std::string_view t) { return QString::fromUtf8(t.data(), qsizetype(t.size())); };
    const std::string celula = entrada && Tem("transporte_entrada") ? "transporte_entrada" : "transporte";
    const QString linhaTexto = texto(entrada ? folhas.entrada : folhas.saida);
    const QString valor = AlinhaDireita(M(entrada ? folhas.mascaraEntrada : folhas.mascaraSaida, total), folhas.larguraTotal);
    if (const std::string celulaValor = celula + "_valor"; Tem(celulaValor)) {
        Poe(celula, linhaTexto, l);
        Poe(celulaValor, valor, l);
    } else {
        Poe(celula, linhaTexto + valor, l);
    }
}

void LeiauteFolhas::InutilizaTotais()
{
    for (const Mascara &m : folhas.mascaras)
        rd->ImpF(m.linha, m.coluna, QString::fromLatin1(m.texto.data(), qsizetype(m.texto.size())), Normal);
}

// Whole cents keep the sum free of binary drift, and rounding matters: 0.29 * 100 is slightly
// under 29 in a double, and truncation would carry 28.
void LeiauteFolhas::Transporta(double valor) { transportado += std::llround(valor * 100); }

void LeiauteFolhas::LinhaProduto(TQuery &item)
{
    if (folhas.produto)
        PoeProduto([&](std::string_view c, const QString &t) { Poe(c, t, linha); }, item, *folhas.produto, suframa);
    else if (!folhas.colunasProduto.empty())
        PoeColunas(item, folhas.colunasProduto, linha);
    else
        LeiauteRodapeFiscal::LinhaProduto(item);
    // Runs whichever of the three layouts printed the row, so a new branch above needs no carry of
    // its own.
    Transporta(item.FieldByName(QString::fromLatin1(folhas.totalTransportado))->AsFloat());
}

void LeiauteFolhas::LinhaTexto(TQuery &item)
{
    // A text row counts in the carried total also when its amount is not printed.
    const bool lacre = folhas.lacreSoDaPrimeiraOrdem && item.FieldByName(QStringLiteral("TIPO"))->AsInteger() == 3;
    // A seal row has three outcomes: its own cell, the frame's text row when the form lacks that
    // cell, or no print at all when it belongs to another order.
    if (lacre && Tem("texto_lacre") && !LacreDeOutraOrdem(item)) {
        Poe("texto_lacre", item.FieldByName(QStringLiteral("DESCRICAO"))->AsString(), linha);
        if (const double total = item.FieldByName(QStringLiteral("TOTAL_ITEM"))->AsFloat(); total > 0)
            Poe("texto_total", M("###,###,##0.00", total), linha);
    } else if (!lacre || !LacreDeOutraOrdem(item)) {
        LeiauteRodapeFiscal::LinhaTexto(item);
    }
    Transporta(item.FieldByName(QStringLiteral("TOTAL_ITEM"))->AsFloat());
}

QString LeiauteFolhas::TextoObservacao(TQuery &item)
{
    QString texto = item.FieldByName(QStringLiteral("OBSERVACAO_CORPO"))->AsString();
    // Strips any mix of trailing breaks, so "abc\r\n\r\n" gives "abc". ContaFolhas measures this
    // same text, which keeps the count in step with what LinhaObservacao prints.
    while (texto.endsWith(QLatin1Char('\n')) || texto.endsWith(QLatin1Char('\r')))
        texto.chop(1);
    return texto;
}

QString LeiauteFolhas::TextoFolha(int n) const
{
    return QString::fromLatin1(folhas.rotuloFolha.data(), qsizetype(folhas.rotuloFolha.size())) + M("00", n) + QStringLiteral(" / ") +
           M("00", folhasNota);
}

bool LeiauteFolhas::UltimaFolha(std::string_view celula, int l)
{
    if (folhasNota <= 1)
        return false;
    Poe(celula, TextoFolha(folhasNota), l);
    return true;
}

namespace {
const char *const kAutorizacao = "EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32";
}

void LeiauteFolhas::FechaFolha()
{
    if (folhas.catFolhaFechada.empty() && !Tem(folhas.celulaContinua))
        return;
    NotasFolhaFechada(folhas.catFolhaFechada);
    Canhoto();
}

void LeiauteFolhas::NotasFolhaFechada(std::string_view cat)
{
    Poe(cat, QString::fromLatin1(kAutorizacao));
    Poe(folhas.celulaContinua, TextoFolha(folhaAtual) + QString::fromUtf8(folhas.continua.data(), qsizetype(folhas.continua.size())));
}

int LeiauteFolhas::NotasFiscais()
{
    const Celula &area = C("observacao");
    int ultima = area.linha + area.linhas - 1;
    if (folhasNota > 1 && Tem("cat") && C("cat").linha >= area.linha && C("cat").linha <= ultima)
        ultima = C("cat").linha - 1;
    TQuery &q = p.Q_Observacao;
    q.Close();
    Consulta(q, p.Q_Observacao_MetodoC.SQL.Text());
    q.ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsLargeInt(K("SEQUENCIAL_NOTA_SAIDA"));
    q.Open();
    int l = area.linha;
    if (V("TOTAL_PRODUTOS") != V("BASE_ICMS"))
        l = LinhasNotas(q, l, ultima, 3);
    q.Close();
    AutorizacaoContinuada();
    return l;
}

int LeiauteFolhas::LinhasNotas(TQuery &q, int l, int ultima, int pedacos)
{
    const Celula &area = C("observacao");
    for (q.First(); !q.Eof(); q.Next()) {
        const QString junto = JuntaLinhas(q.FieldByName(QStringLiteral("OBSERVACAO"))->AsString());
        for (int i = 0; i < pedacos && l <= ultima; ++i) {
            // With a width of 60, a text of 130 characters gives pieces of 60, 60 and 10; with two
            // pieces allowed, the last 10 are dropped. Past the end the piece is empty and takes
            // no line.
            const QString pedaco = junto.mid(i * area.largura, area.largura);
            if (!pedaco.isEmpty())
                Poe("observacao", pedaco, l++);
        }
    }
    return l;
}

void LeiauteFolhas::AutorizacaoContinuada()
{
    if (folhasNota > 1)
        Poe("cat", QString::fromLatin1(kAutorizacao));
}

int LeiauteFolhas::ContaFolhas()
{
    int linhas = 0;
    for (itens.First(); !itens.Eof(); itens.Next()) {
        if (Salta(itens))
            continue;
        // An observation row has no product code but has body text; any other row counts as one
        // line.
        const bool observacao = itens.FieldByName(QStringLiteral("CODIGO_PRODUTO"))->AsString().isEmpty() &&
                                !itens.FieldByName(QStringLiteral("OBSERVACAO_CORPO"))->AsString().isEmpty();
        linhas += observacao ? LinhasObservacaoCorpo(TextoObservacao(itens)) : 1;
    }
    return FolhasPara(linhas);
}

int LeiauteFolhas::FolhasPara(int linhas) const
{
    const int inicio = C("item_codigo").linha;
    const int primeira = folhas.ultimaLinha - inicio + 1;
    // The missing + 1 is the line taken by the carry-in. The result must be above zero, since it
    // divides below.
    const int seguintes = (folhas.ultimaContinuacao ? folhas.ultimaContinuacao : folhas.ultimaLinha) - inicio;
    // Rounds up: with rows from 21 to 40 on all sheets, the first holds 20 and the others 19. 39
    // lines give 1 + 37 / 19 = 2 sheets, and 45 give 1 + 43 / 19 = 3.
    return linhas <= primeira ? 1 : 1 + (linhas - primeira + seguintes - 1) / seguintes;
}

void LeiauteFolhas::LinhaObservacao(TQuery &item)
{
    const double desconto = item.FieldByName(QStringLiteral("DESCONTO_SUFRAMA"))->AsFloat();
    if (folhas.observacaoNumaLinha)
        Poe(desconto != 0 && Tem("obs_desconto_texto") ? "obs_desconto_texto" : "obs_corpo",
            JuntaLinhas(item.FieldByName(QStringLiteral("OBSERVACAO_CORPO"))->AsString()), linha);
    else
        ImprimeObservacaoCorpo(TextoObservacao(item));  // a text that ends with a line break takes no further line
    if (desconto != 0)
        Poe("obs_total", M("###,###,##0.00", desconto), linha);
    // An override that carries the amount itself after calling this method, as LeiauteKormalt
    // does, needs this setting false, or the amount counts twice.
    if (folhas.transportaObservacao)
        Transporta(item.FieldByName(QStringLiteral("TOTAL_ITEM"))->AsFloat());
}

void LeiauteFolhas::ImprimeObservacao(const QString &texto, std::string_view nome)
{
    if (!Tem(nome))
        return;
    const int largura = C(nome).largura;
    // A tail of blanks takes no line. The cell's width must be at least 1, because resto shrinks
    // by that much on each pass.
    for (QString resto = JuntaLinhas(texto); !resto.trimmed().isEmpty(); resto = resto.mid(largura)) {
        // Itens leaves linha on the last used line, so each piece advances first, and a long text
        // can run on to a new sheet.
        Avanca();
        Poe(nome, resto.left(largura), linha);
    }
}

void LeiauteFolhas::Frete()
{
    // The "frete_texto" cell is required even where LinhaIcmsFrete ends up printing the line
    // instead.
    if (V("FRETE") > 0 && Tem("frete_texto")) {
        Avanca();
        LinhaFrete();
    }
}

void LeiauteFolhas::LinhaFrete()
{
    if (LinhaIcmsFrete())
        return;
    Poe("frete_texto", QStringLiteral("VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ ") +
                           M("#,###,##0.00", V("FRETE")),
        linha);
}

QString LeiauteFolhas::PesoItem(TQuery &item)
{
    // FindField gives null for a missing column, so an item query without it falls back to the net
    // weight, as does a null unit.
    TField *propria = item.FindField(QStringLiteral("CODIGO_UNIDADE_MEDIDA_FATURAM"));
    if (!propria || propria->IsNull())
        return AlinhaDireita(M("#####.00", item.FieldByName(QStringLiteral("PESO_LIQUIDO"))->AsFloat()), 10);
    return AlinhaDireita(M("00#.###", item.FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat()), 8);
}

}  // namespace saida
