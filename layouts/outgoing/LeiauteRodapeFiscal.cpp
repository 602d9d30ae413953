/*
 * Prints the footer of an outgoing invoice form: producer's sanitary registration text, ICMS
 * summary or SUFRAMA registration, products sold below the price table, fiscal classifications,
 * driver and receipt stub. Rodape drives the steps, and the RodapeFiscal record gives the lines,
 * limits and labels that vary between forms. Several steps first test whether the form has their
 * cell and print nothing without it. The Antecipa methods hand over the queries with their
 * parameters already set, and the steps later set the same parameters and open them. The line
 * where the summary ended is kept in fimResumo, which places the classifications.
 */
#include "LeiauteRodapeFiscal.h"
#include "Celulas.h"
#include "PassosResumo.h"
#include "TextosNota.h"

#include "PreparedReuse.h"
#include "Rotinas.h"
#include "TField.h"
#include "TParams.h"
#include "TQuery.h"
#include "U_ERP_Consultas.h"
#include "U_ERP_Texto.h"
#include "U_Nota_Faturada.h"

#include <QHash>
#include <QStringList>

#include <algorithm>

namespace saida {

LeiauteRodapeFiscal::LeiauteRodapeFiscal(TF_Nota_Faturada &painel, const Modelo &m, const RodapeFiscal &r)
    : LeiauteNotaSaida(painel, m), rodape(r)
{
    m_tabelaPauta.SQL.SetText(QStringLiteral("SELECT /*PRG#7780*/ C.tabela_pauta FROM erp.config_erp C"));
    m_motorista.SQL.SetText(QStringLiteral("SELECT /*PRG#7780*/ R.SEQUENCIAL_ROMANEIO, R.CODIGO_MOTORISTA, F.NOME AS NOME_MOTORISTA"
                                           "  FROM ERP_VEN.ROMANEIO R JOIN ERP_RH.FUNCIONARIO F ON R.CODIGO_MOTORISTA = F.CODIGO_FUNCIONARIO"
                                           " WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"));
    // The product ids travel as one comma-separated text, so the statement stays the same for any
    // number of products. Rows without a positive price are left out here because Pauta keeps the
    // first row of a product, and a zero read first would hide a real price.
    m_precosPauta.SQL.SetText(QStringLiteral("SELECT /*PRG#7780*/ sequencial_produto, preco FROM erp_ven.item_preco"
                                             " WHERE sequencial_produto = ANY (string_to_array(:produtos::text, ',')::bigint[])"
                                             " AND sequencial_tabela_preco = :sequencial_tabela_preco AND preco > 0"));
    m_empresa.SQL.SetText(QStringLiteral("SELECT /*PRG#7780*/ e.sif AS SIF, e.razao_social AS RAZAO_SOCIAL_EMPRESA"
                                         "  FROM erp_fis.empresa e WHERE e.codigo_empresa = :codigo_empresa"));
    // m_classificacoes has no SQL at this point; it receives its text on the first call of
    // PreparaClassificacoes.
    PrepareOnReuse(m_tabelaPauta);
    PrepareOnReuse(m_precosPauta);
    PrepareOnReuse(m_motorista);
    PrepareOnReuse(m_classificacoes);
}

// The order matters: Resumo has to run before Classificacoes, which starts below the line the
// summary reached. A SUFRAMA customer gets the registration line in place of both summary and
// price list, and a customer without a state gets none of the three.
void LeiauteRodapeFiscal::Rodape()
{
    LeiauteNotaSaida::Rodape();
    Produtor();
    if (suframa)
        Poe("suframa", QStringLiteral("CADASTRO SUFRAMA Nº ") + S("SUFRAMA"));
    else if (!S("UF_CLIENTE").isEmpty()) {
        // Only the summary depends on this company parameter; the price list is attempted whatever
        // its value.
        if (ParametroEmpresa("PERCENTUAL_BASE") == 0)
            Resumo();
        Pauta();
    }
    Classificacoes();
    Motorista();
    Canhoto();
}

QString LeiauteRodapeFiscal::TextoProdutor() const
{
    // The company of the invoice being printed, not of the panel's current row: a run prints
    // the invoices of several companies. Read once a company in a run.
    const qint64 empresa = nota.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt();
    if (empresa != m_empresaLida) {
        TQuery &q = m_empresa;
        q.Close();
        q.ParamByName(QStringLiteral("codigo_empresa"))->SetAsLargeInt(empresa);
        q.Open();
        // A company without a row leaves both texts empty and still counts as read, so it is not
        // queried again while the next invoices belong to it. The empty registration then makes
        // the method return an empty text.
        m_sif = q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("SIF"))->AsString().trimmed();
        m_razaoSocial = q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("RAZAO_SOCIAL_EMPRESA"))->AsString().trimmed();
        q.Close();
        m_empresaLida = empresa;
    }
    if (m_sif.isEmpty())
        return {};
    return QStringLiteral("MERCADORIA PRODUZIDA POR ") + NomeProdutor(empresa) + QStringLiteral(" SIF ") + m_sif;
}

// The form's own name wins, but only for the company the form names; next come the names fixed by
// company code, and last the registered name. That last one is what TextoProdutor has just loaded,
// so this must be called after its reading.
QString LeiauteRodapeFiscal::NomeProdutor(qint64 empresa) const
{
    if (rodape.nomeProdutor && empresa == rodape.empresaProdutor)
        return QString::fromUtf8(rodape.nomeProdutor);
    if (empresa == 2)
        return QStringLiteral("FRIGORIFICO FESCALDO S/A");
    if (empresa == 6)
        return QStringLiteral("IND. COM. ALIM. DREMONTE LTDA");
    return m_razaoSocial;
}

void LeiauteRodapeFiscal::Produtor()
{
    if (!Tem("produtor"))
        return;
    ImprimeNasLinhas(*rd, C("produtor"), JuntaLinhas(TextoProdutor()));
}

void LeiauteRodapeFiscal::Resumo()
{
    if (!Tem("resumo_cfop"))
        return;
    // The title goes out after the lines because only the opened query tells whether there is a
    // summary at all.
    bool vazio = true;
    const int l = LinhasResumo(rodape.linhaResumo, &vazio);
    if (!vazio)
        Poe("resumo_titulo", rodape.tituloResumo ? QString::fromUtf8(rodape.tituloResumo)
                                                 : QString::fromLatin1(kTituloResumoCurto));
    // fimResumo moves only when lines were really used, so an empty summary does not push the
    // classifications down.
    if (l > rodape.linhaResumo)
        fimResumo = l;
}

// Prints the summary from line l and returns the line PoeResumoIcms ended on. The caller may pass
// a null vazio when it does not need to know whether the query had rows.
int LeiauteRodapeFiscal::LinhasResumo(int l, bool *vazio)
{
    TQuery &q = p.Q_Resumo;
    q.Close();
    q.ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsLargeInt(K("SEQUENCIAL_NOTA_SAIDA"));
    q.Open();
    if (vazio)
        *vazio = q.IsEmpty();
    l = PoeResumoIcms([&](std::string_view c, const QString &t, int linhaResumo) { Poe(c, t, linhaResumo); }, q, C("resumo_cfop"), l);
    q.Close();
    return l;
}

// Returns the price query closed, with its parameters set, or null when no item has a product id;
// callers must test for that. It walks itens to the end, so whoever uses the items afterwards has
// to go back to the first.
TQuery *LeiauteRodapeFiscal::PreparaPrecosPauta()
{
    // A negative value means the table number has not been read yet. A missing configuration row
    // is stored as 0, which also stops further readings.
    if (m_tabelaPautaLida < 0) {
        TQuery &tabela = m_tabelaPauta;
        tabela.Close();
        tabela.Open();
        m_tabelaPautaLida = tabela.IsEmpty() ? 0 : tabela.FieldByName(QStringLiteral("tabela_pauta"))->AsLargeInt();
        tabela.Close();
    }
    QStringList produtos;
    for (itens.First(); !itens.Eof(); itens.Next()) {
        TField *produto = itens.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"));
        if (!produto->IsNull())
            produtos << QString::number(produto->AsLargeInt());
    }
    if (produtos.isEmpty())
        return nullptr;
    TQuery &pauta = m_precosPauta;
    pauta.Close();
    pauta.ParamByName(QStringLiteral("produtos"))->SetAsString(produtos.join(QLatin1Char(',')));
    pauta.ParamByName(QStringLiteral("sequencial_tabela_preco"))->SetAsLargeInt(m_tabelaPautaLida);
    return &pauta;
}

void LeiauteRodapeFiscal::AntecipaTotais(std::vector<TQuery *> &consultas)
{
    if (!Tem("pauta_codigo1"))
        return;
    if (TQuery *pauta = PreparaPrecosPauta())
        consultas.push_back(pauta);
}

void LeiauteRodapeFiscal::Pauta()
{
    if (!Tem("pauta_codigo1"))
        return;
    // The prices of the table for every product of the invoice in one reading (a product with
    // more than one keeps the first, as a reading of its own gave).
    QHash<qint64, double> precos;
    if (TQuery *precosPauta = PreparaPrecosPauta()) {
        TQuery &pauta = *precosPauta;
        pauta.Open();
        for (; !pauta.Eof(); pauta.Next()) {
            const qint64 produto = pauta.FieldByName(QStringLiteral("sequencial_produto"))->AsLargeInt();
            if (!precos.contains(produto))
                precos.insert(produto, pauta.FieldByName(QStringLiteral("preco"))->AsFloat());
        }
        pauta.Close();
    }
    int contador = 0;
    int l = rodape.linhaPauta;
    int bloco = 1;
    bool titulo = false;
    for (itens.First(); !itens.Eof(); itens.Next()) {
        TField *produto = itens.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"));
        if (produto->IsNull())
            continue;
        // A product with no price in the table yields 0 and so falls out at the next test, unless
        // its unit value is negative.
        const double preco = precos.value(produto->AsLargeInt(), 0);
        // Only items sold strictly below the table price are listed: with a table price of 12.00,
        // an item at 11.50 appears and one at 12.00 does not.
        if (preco <= itens.FieldByName(QStringLiteral("VALOR_UNITARIO"))->AsFloat())
            continue;
        ++contador;
        // At most 12 items are printed, over as many blocks as they need.
        if (l >= rodape.ultimaPauta || contador > 12)
            continue;
        const QByteArray n = QByteArray::number(bloco);
        // l is back at linhaPauta only when a block begins, so each block gets its column heading
        // once, while the title is printed just for the first.
        if (l == rodape.linhaPauta) {
            if (!titulo)
                Poe("pauta_titulo", QStringLiteral("Pauta Fiscal:"));
            titulo = true;
            Poe(("pauta_cabecalho" + n).constData(), QStringLiteral("Produto   Valor Pauta"));
        }
        ++l;
        Poe(("pauta_codigo" + n).constData(), CompletaEsquerda(itens.FieldByName(QStringLiteral("CODIGO_PRODUTO"))->AsString(), 7), l);
        Poe(("pauta_preco" + n).constData(), M("#,###,##0.00", preco), l);
        if (l + 1 > rodape.ultimaPauta) {
            l = rodape.linhaPauta;
            ++bloco;
        }
    }
}

void LeiauteRodapeFiscal::AntecipaConsultas(std::vector<TQuery *> &consultas)
{
    consultas.push_back(&PreparaObservacoes());
    // For a SUFRAMA customer Rodape never reaches the summary, so its query is not handed over.
    if (Tem("resumo_cfop") && !suframa) {
        TQuery &resumo = p.Q_Resumo;
        resumo.Close();
        resumo.ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsLargeInt(K("SEQUENCIAL_NOTA_SAIDA"));
        consultas.push_back(&resumo);
    }
    PreparaClassificacoes(m_classificacoes);
    consultas.push_back(&m_classificacoes);
    m_motorista.Close();
    m_motorista.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsLargeInt(K("SEQUENCIAL_ROMANEIO"));
    consultas.push_back(&m_motorista);
}

void LeiauteRodapeFiscal::AbreClassificacoes(TQuery &q) const
{
    PreparaClassificacoes(q);
    q.Open();
}

void LeiauteRodapeFiscal::PreparaClassificacoes(TQuery &q) const
{
    q.Close();
    static const QString sql = QStringLiteral(
        "SELECT /*PRG#7780*/ DISTINCT cf.codigo_classificacao AS Codigo_Classificacao, cf.codigo_ncm AS Classificacao_Fiscal"
        "  FROM erp_fis.classificacao_fiscal cf"
        "  JOIN erp_ven.produto p ON p.id_classificacao_fiscal = cf.id_classificacao_fiscal"
        "  JOIN erp_ven.item_saida_produto i ON i.sequencial_produto = p.sequencial_produto"
        " WHERE i.sequencial_nota_saida = :SEQ_NOTA ORDER BY 1, 2");
    // The list of SQL lines gives its text back with a line break at the end, so the comparison
    // adds one; without it the texts would always differ and the statement would be set again for
    // every invoice.
    if (q.SQL.Text() != sql + QLatin1Char('\n'))  // a query opened again keeps its prepared statement
        q.SQL.SetText(sql);
    q.ParamByName(QStringLiteral("SEQ_NOTA"))->SetAsLargeInt(K("SEQUENCIAL_NOTA_SAIDA"));
}

// A maximo of 0 takes the form's own limit, and if that is 0 too, only the height of the area ends
// the list.
void LeiauteRodapeFiscal::Classificacoes(int maximo)
{
    TQuery &q = m_classificacoes;
    AbreClassificacoes(q);
    // The entries fill the form's columns (classificacao1 to 4, those it has) line by line, from
    // below the summary when that comes further down, as far as the list's lines go.
    int colunas = 0;
    // Columns are counted from classificacao1 without gaps: a form with cells 1, 2 and 4 uses two
    // columns.
    while (colunas < 4 && Tem(("classificacao" + QByteArray::number(colunas + 1)).constData()))
        ++colunas;
    if (colunas == 0)
        return;
    const Celula &area = C("classificacao1");
    // With linhaClassificacao at 60 and a summary that ended on 63, the list starts on 64; with no
    // summary it starts on 61.
    int l = std::max(rodape.linhaClassificacao, fimResumo) + 1;
    if (maximo == 0)
        maximo = rodape.maximoClassificacoes;
    for (int n = 0; !q.Eof() && (maximo == 0 || n < maximo); q.Next(), ++n) {
        // With three columns, entries 0 to 2 share the first line and entry 3 opens the next one
        // in column 1.
        if (n > 0 && n % colunas == 0)
            ++l;
        // The area's lines run from linha to linha + linhas - 1; entries beyond that are dropped.
        if (l >= area.linha + area.linhas)
            break;
        const QByteArray nome = "classificacao" + QByteArray::number(n % colunas + 1);
        Poe(nome.constData(), q.FieldByName(QStringLiteral("Codigo_Classificacao"))->AsString() + QLatin1Char('-') +
                                  q.FieldByName(QStringLiteral("Classificacao_Fiscal"))->AsString(),
            l);
    }
    q.Close();
}

void LeiauteRodapeFiscal::Motorista()
{
    // A form with the document cell leaves the whole step to MotoristaComDocumento, and the plain
    // driver line is not printed.
    if (Tem("motorista_documento"))
        return MotoristaComDocumento();
    TQuery &q = m_motorista;
    q.Close();
    q.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsLargeInt(K("SEQUENCIAL_ROMANEIO"));
    q.Open();
    if (!q.IsEmpty() && !q.FieldByName(QStringLiteral("NOME_MOTORISTA"))->AsString().trimmed().isEmpty())
        Poe("motorista", QStringLiteral("Motorista: ") + q.FieldByName(QStringLiteral("NOME_MOTORISTA"))->AsString().trimmed());
    q.Close();
}

// On forms with formulario100 set, a text line described by just "." serves to carry an amount:
// the dot is not printed, and the total appears only when above zero. Other lines follow the base
// layout.
void LeiauteRodapeFiscal::LinhaTexto(TQuery &q)
{
    if (!rodape.formulario100 || q.FieldByName(QStringLiteral("DESCRICAO"))->AsString() != QLatin1String("."))
        return LeiauteNotaSaida::LinhaTexto(q);
    const double total = q.FieldByName(QStringLiteral("TOTAL_ITEM"))->AsFloat();
    if (total > 0)
        Poe("texto_total", M("###,###,##0.00", total), linha);
}

QString LeiauteRodapeFiscal::PesoItem(TQuery &q)
{
    if (!rodape.formulario100)
        return LeiauteNotaSaida::PesoItem(q);
    return M("#####.00", q.FieldByName(QStringLiteral("PESO_LIQUIDO"))->AsFloat());
}

void LeiauteRodapeFiscal::Canhoto()
{
    Poe("canhoto_cliente", QString::fromUtf8(rodape.rotuloCliente) + S("NOME_CLIENTE"));
    Poe("canhoto_valor", QString::fromUtf8(rodape.rotuloValor) + M(rodape.mascaraCanhoto, V("VALOR_TOTAL")));
    Poe("canhoto_numero", M("000000", numero));
    // Runs last, once the cells common to these stubs are filled.
    CelulasCanhoto();
}

}  // namespace saida
