/*
 * Prints a selection of outgoing invoices on a company's form and marks them as printed. Executa
 * opens the selected rows in nota, then prints one job per invoice or one job for the whole run,
 * and either way an invoice goes through PreparaNota, Numera and ImprimeEMarca in that order. The
 * steps called by ImprimeNota share the current row of nota, the print line linha, the body line
 * count corpo and the pair numero and marca, so their order matters. Text goes to cells looked up
 * by name in modelo, and a cell the form lacks prints nothing. The database work is committed
 * after the printer reports the job as sent.
 */
#include "LeiauteNotaSaida.h"

#include "Celulas.h"
#include "Trabalho.h"
#include "DateTime.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "Extenso.h"
#include "Format.h"
#include "PreparedReuse.h"
#include "Rotinas.h"
#include "TDatabase.h"
#include "TField.h"
#include "TParams.h"
#include "TQuery.h"
#include "TRDprint.h"
#include "U_ERP_Texto.h"
#include "U_Nota_Faturada.h"

#include <QRegularExpression>
#include <QScopeGuard>

namespace saida {

namespace {

using leiaute::Banco;
using leiaute::DesisteNoLimite;
using leiaute::Enviado;
using leiaute::LimiteExcedido;

}  // namespace

LeiauteNotaSaida::LeiauteNotaSaida(TF_Nota_Faturada &painel, const Modelo &m)
    : p(painel), nota(painel.Q_Imprime_Nota), modelo(m)
{
}

LeiauteNotaSaida::~LeiauteNotaSaida() = default;

// ---- the run ---------------------------------------------------------------------------------

void LeiauteNotaSaida::Seleciona()
{
    // The panel hands the invoices of meat-packing companies over in key list 0 and the others in
    // clausula_in; both are printed. The keys of clausula_in are bound, never spliced into the SQL.
    nota.Close();
    nota.SQL.SetText(ConsultaNotas(QStringLiteral("\n AND (n.sequencial_nota_saida IN (SELECT numero FROM erp.clausula_in WHERE chave = 0)"
                                                  "\n  OR n.sequencial_nota_saida = ANY (string_to_array(:lista_notas::text, ',')::numeric[]))")));
    // Pieces that are not whole numbers are dropped: "12, x,7" is bound as "12,7". With no key
    // left the ANY part matches nothing and key list 0 alone decides what is printed.
    QStringList chaves;
    for (const QString &c : p.clausula_in.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint64 k = c.trimmed().toLongLong(&ok);
        if (ok)
            chaves << QString::number(k);
    }
    nota.ParamByName(QStringLiteral("lista_notas"))->SetAsString(chaves.join(QLatin1Char(',')));
    nota.Open();
    // The invoices of the run whose electronic document holds their number, read once for the
    // run (the run itself never changes which they are).
    m_numeradas = std::make_shared<QSet<qint64>>();
    TQuery q;
    // The two sources of keys here must stay the same as in the selection above. An invoice
    // selected there but missed here would not be known to carry its document's number and could
    // be given a new one.
    q.SQL.SetText(QStringLiteral("SELECT n.sequencial_nota_saida FROM erp_mat.nota_saida n"
                                 " JOIN erp_nfe.nota_fiscal f ON f.id_nota_fiscal = n.id_nota_fiscal"
                                 " WHERE f.numero_documento = n.nota_saida"
                                 " AND (n.sequencial_nota_saida IN (SELECT numero FROM erp.clausula_in WHERE chave = 0)"
                                 "  OR n.sequencial_nota_saida = ANY (string_to_array(:lista_notas::text, ',')::numeric[]))"));
    q.ParamByName(QStringLiteral("lista_notas"))->SetAsString(chaves.join(QLatin1Char(',')));
    for (q.Open(); !q.Eof(); q.Next())
        m_numeradas->insert(q.Fields[0]->AsLargeInt());
}

// The selection is appended as it stands, so it must start with its own AND and sql_impressao must
// end inside a WHERE clause. The order by nota_saida is also the order in which numbers are handed
// out to the run's invoices.
QString LeiauteNotaSaida::ConsultaNotas(const QString &selecao)
{
    return p.sql_impressao + selecao + QStringLiteral("\n ORDER BY n.nota_saida");
}

// The print methods return false when the user gives up after the run has begun or an invoice
// passes the body limit. Abort then leaves by exception, after nota is closed, so the caller's
// next steps do not run. Cancelling the print dialog at the very start returns true and ends
// quietly.
void LeiauteNotaSaida::Executa()
{
    Seleciona();
    const bool porNota = modelo.trabalho == Trabalho::PorNota || modelo.trabalho == Trabalho::PorNotaEscolhaUnica;
    const bool continua = porNota ? ImprimePorNota() : ImprimePorExecucao();
    nota.Close();
    if (!continua)
        Abort();
}

// Gives the layout that prints a company's invoices, asking Variante once per company. A null
// answer is stored as well, so a company without a form of its own is not asked about again and
// falls back to this object.
LeiauteNotaSaida &LeiauteNotaSaida::Leiaute(qint64 empresa)
{
    auto it = m_variantes.find(empresa);
    if (it == m_variantes.end()) {
        it = m_variantes.emplace(empresa, Variante(empresa)).first;
        // Seleciona ran on this object, so a new variant has no set of its own. Without this its
        // NumeradaPeloDocumento would answer false and Numera could draw a number for an invoice
        // that must keep the one it has.
        if (it->second)
            it->second->m_numeradas = m_numeradas;
    }
    return it->second ? *it->second : *this;
}

// Null means that the company has no separate form and this layout prints its invoices.
std::unique_ptr<LeiauteNotaSaida> LeiauteNotaSaida::Variante(qint64) { return nullptr; }

TRDprint &LeiauteNotaSaida::Impressora() { return *p.RDprint; }

void LeiauteNotaSaida::DefinePagina(TRDprint &printer) const { leiaute::DefinePagina(printer, modelo.pagina); }

void LeiauteNotaSaida::PreparaNota()
{
    // A situation of "I" means already printed: the invoice is printed again but not marked,
    // unless a form does otherwise. Numera may still turn marca off, so this must run before it.
    // Resetting linha and corpo here keeps one invoice's position from leaking into the next, and
    // Titulos relies on linha being 0 when no words were printed.
    marca = S("SITUACAO") != QLatin1String("I");
    linha = 0;
    corpo = 0;
    // A valid SUFRAMA registration: the category checks it, the customer has one and it had
    // not expired when the invoice was issued.
    suframa = V("VALIDA_SUFRAMA") != 0 && !nota.FieldByName(QStringLiteral("SUFRAMA"))->IsNull() &&
              !S("SUFRAMA").trimmed().isEmpty() &&
              !nota.FieldByName(QStringLiteral("DATA_VALIDADE_SUFRAMA"))->IsNull() &&
              nota.FieldByName(QStringLiteral("DATA_EMISSAO"))->AsDateTime() <=
                  nota.FieldByName(QStringLiteral("DATA_VALIDADE_SUFRAMA"))->AsDateTime();
}

// Settles numero and may clear marca. A reprint, or a form that draws no number, keeps the
// invoice's own; so does an invoice numbered by its document, which is tested before the panel's
// count so that it uses up none of it. A controlled form takes numero_nota_inicial, and the others
// draw from the sequence. The caller moves the panel's number on, not this method.
void LeiauteNotaSaida::Numera(leiaute::NumeracaoFormulario &numeracao, std::optional<TTransactionScope> *trabalho)
{
    // controla_formulario 0: the company's next number, drawn under the sequence's lock in one
    // statement of its own, so two workstations never read the same number and none waits on
    // another's preview. The invoice's state is read again there: another run may have printed
    // it since the selection.
    if (!marca || !NumeraFormulario()) {
        numero = V("NOTA_SAIDA");
        return;
    }
    // An invoice whose electronic document carries its number (in its access key, its titles and
    // their boletos) keeps it: the form prints it with that number and marks nothing.
    if (NumeradaPeloDocumento()) {
        marca = false;
        numero = V("NOTA_SAIDA");
        return;
    }
    if (p.controla_formulario != 0) {
        numero = p.numero_nota_inicial;
        return;
    }
    const qint64 chave = qint64(V("SEQUENCIAL_NOTA_SAIDA"));
    bool impressa = false;
    const double sorteado = numeracao.SorteiaNota(chave, nota.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt(),
                                                  QStringLiteral("NS %1").arg(chave), PulaSeisZeros(),
                                                  QStringLiteral("A nota %1").arg(S("NOTA_SAIDA")), impressa, trabalho);
    // Another run printed the invoice after it was selected. It goes out with the number it was
    // given there, and clearing marca keeps it from being marked or confirmed a second time.
    if (impressa) {
        marca = false;
        numero = sorteado;
        return;
    }
    p.numero_nota_inicial = sorteado;
    numero = sorteado;
}

// Answers false when no set was read, in which case Numera goes on as for an invoice without a
// document number.
bool LeiauteNotaSaida::NumeradaPeloDocumento()
{
    return m_numeradas && m_numeradas->contains(qint64(V("SEQUENCIAL_NOTA_SAIDA")));
}

// Open runs the statement, or takes the result when PreparaTotais already sent it with the totals.
// m_sequencia tells the print methods to confirm the number once the job is sent; a form that
// replaces Marca and leaves it false moves no company number.
void LeiauteNotaSaida::Marca()
{
    TQuery &q = PreparaMarcacao();
    q.Open();
    q.Close();
    m_sequencia = true;
}

// Binds the marking statement without running it, so that it can be sent ahead or opened by Marca.
// It binds numero and must therefore come after Numera.
TQuery &LeiauteNotaSaida::PreparaMarcacao()
{
    TQuery &q = modelo.serieUm ? p.Q_Atualiza_Nota : p.Q_Atualiza_NotaC;
    q.Close();
    q.ParamByName(QStringLiteral("nota"))->SetAsFloat(numero);
    // The company's number is moved by the frame once the job was sent (NumeracaoFormulario).
    // A typed null, so that the statement is prepared for the run's next invoices.
    TParam *empresa = q.ParamByName(QStringLiteral("empresa"));
    empresa->SetDataType(ftFloat);
    empresa->Clear();
    q.ParamByName(QStringLiteral("sequencial_pedido"))->SetAsLargeInt(K("SEQUENCIAL_PEDIDO"));
    q.ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsLargeInt(K("SEQUENCIAL_NOTA_SAIDA"));
    // The statement for forms with serieUm takes no series or species, so those two parameters are
    // bound for the other one alone.
    if (!modelo.serieUm) {
        q.ParamByName(QStringLiteral("serie"))->SetAsString(S("SERIE_CATEGORIA"));
        q.ParamByName(QStringLiteral("especie"))->SetAsString(S("ESPECIE_CATEGORIA"));
    }
    return q;
}

bool LeiauteNotaSaida::EscolheImpressora()
{
    if (!p.PrintDialog1->Execute())
        return false;
    if (!p.PrintDialog1->PrinterName.isEmpty())
        Impressora().ImpressoraSistema = p.PrintDialog1->PrinterName;
    // Assigned even when empty, so that an output file chosen earlier does not stay in force. The
    // printer name, by contrast, is left as it was when the dialog gives none.
    Impressora().ArquivoSaida = p.PrintDialog1->OutputFileName;
    // Remembered so that a company's form met again later in the run does not ask a second time.
    m_escolhida = true;
    return true;
}

// Each invoice has its own job and its own transaction. When the third of five fails or is given
// up, the first two stay printed and marked and the last two are not reached.
bool LeiauteNotaSaida::ImprimePorNota()
{
    // Giving up here counts as a normal end, since no invoice has been touched. A variant's dialog
    // further down returns false instead, because earlier invoices may already be out.
    if (modelo.trabalho == Trabalho::PorNotaEscolhaUnica && !EscolheImpressora())
        return true;  // nothing printed, nothing written
    for (nota.First(); !nota.Eof(); nota.Next()) {
        LeiauteNotaSaida &l = Leiaute(nota.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt());
        // A company's form that chooses its printer once asks when its first invoice comes up;
        // given up, the run stops there.
        if (&l != this && l.modelo.trabalho == Trabalho::PorNotaEscolhaUnica && !l.m_escolhida && !l.EscolheImpressora())
            return false;
        TRDprint &printer = l.Impressora();
        // Poe and PoeNaArea write through rd, so it must be set on the layout that prints, which
        // may be a variant, before its first step runs.
        l.rd = &printer;
        l.DefinePagina(printer);
        l.PreparaImpressora(printer);
        l.PreparaNota();
        printer.Abrir();
        // The setup dialog belongs to forms that choose a printer for each invoice. It comes
        // before Numera, so giving up uses no number.
        if (l.modelo.trabalho == Trabalho::PorNota && l.modelo.setup && !printer.Setup()) {
            printer.Abortar();
            return false;  // the user gave up the printer: nothing written
        }
        // The number is drawn once the printer is chosen, in a short transaction of its own: no
        // lock is held over the dialog or the preview.
        leiaute::NumeracaoFormulario numeracao;
        std::optional<TTransactionScope> trabalho;  // started with the drawing when there is one
        try {
            l.Numera(numeracao, &trabalho);
        } catch (...) {
            printer.Abortar();
            throw;
        }
        // Numera may have started the transaction while drawing. When it did not, as for a reprint
        // or a controlled form, it starts here, so that the renumbering of titles and the marking
        // fall inside it.
        if (!trabalho)
            trabalho.emplace(Banco());
        TTransactionScope &transacao = *trabalho;
        // Marca sets this flag on the layout object, which serves several invoices. Left from the
        // invoice before, it would confirm a number that this invoice did not mark.
        l.m_sequencia = false;
        printer.OpcoesPreview.BotaoImprimir = printer.OpcoesPreview.Preview ? TBotaoPreview::Ativo : TBotaoPreview::Invisivel;
        try {
            l.ImprimeEMarca();
        } catch (const LimiteExcedido &) {
            // A body too long for the form gives up this job and stops the run. Invoices committed
            // earlier in the loop keep their marking.
            DesisteNoLimite(printer, transacao, numeracao);
            return false;
        } catch (...) {
            printer.Abortar();
            throw;
        }
        // A reprint, or a job closed without being sent, skips this block, so nothing is committed
        // for it. For the others the company's number is confirmed inside the same transaction
        // that holds the marking, and both stand or fall together.
        if (Enviado(printer.Fechar()) && l.marca) {
            if (l.m_sequencia)
                numeracao.Confirma(nota.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt(), l.numero, &transacao);
            transacao.Commit();
            // The panel's number moves after the commit. With 500 on the form, a sent invoice
            // leaves 501 for the next, while one not sent leaves 500 to be used again.
            if (p.controla_formulario > 0)
                p.numero_nota_inicial += 1;
        }
    }
    return true;
}

// Prints the run as one job in one transaction, so its invoices are kept or given up together. The
// first pass over nota settles the numbers and the second prints with them. A failure, a limit or
// an unsent job puts the panel's number back to where it started.
bool LeiauteNotaSaida::ImprimePorExecucao()
{
    TRDprint &printer = Impressora();
    // The printer is asked for here when the form has no setup, or through Setup once the job is
    // open when it has. A mode other than PorExecucao reaches this method too and is printed
    // without asking.
    if (modelo.trabalho == Trabalho::PorExecucao && !modelo.setup) {
        if (!p.PrintDialog1->Execute())
            return true;  // nothing printed, nothing written
        if (!p.PrintDialog1->PrinterName.isEmpty())
            printer.ImpressoraSistema = p.PrintDialog1->PrinterName;
        printer.ArquivoSaida = p.PrintDialog1->OutputFileName;
    }
    rd = &printer;
    DefinePagina(printer);
    // The first pass moves the panel's number before anything is printed. Three numbered invoices
    // from 500 bring it to 503, and the paths that print nothing must return it to 500.
    const double inicial = p.numero_nota_inicial;
    printer.Abrir();
    if (modelo.trabalho == Trabalho::PorExecucao && modelo.setup && !printer.Setup()) {
        printer.Abortar();
        return false;  // the user gave up the printer: nothing written
    }
    // Every number of the run first, each drawing in a short transaction of its own: the job's
    // transaction below holds no lock of the sequence while the job is shown.
    struct Impressao {
        double numero;
        bool marca;
        // Stays false for an invoice whose marking did not go through the base Marca, and such a
        // number is not confirmed at the end.
        bool sequencia = false;
    };
    // Entries follow the order of the rows. The later passes go back to the first row without
    // reopening nota, so entry i keeps belonging to the same invoice.
    std::vector<Impressao> impressoes;
    leiaute::NumeracaoFormulario numeracao;
    try {
        for (nota.First(); !nota.Eof(); nota.Next()) {
            PreparaNota();
            Numera(numeracao);
            impressoes.push_back({numero, marca});
            // Moved at once so that the next invoice gets the following number: 500, then 501. A
            // reprint has marca off and leaves no gap.
            if (marca && p.controla_formulario > 0)
                p.numero_nota_inicial += 1;
        }
    } catch (...) {
        printer.Abortar();
        p.numero_nota_inicial = inicial;
        throw;
    }
    TTransactionScope transacao(Banco());
    try {
        std::size_t i = 0;
        for (nota.First(); !nota.Eof(); ++i) {
            // PreparaNota sets marca from the row again, which would undo what Numera decided, so
            // the results of the first pass are put back right after it. Calling Numera again
            // would use up further numbers.
            PreparaNota();
            numero = impressoes[i].numero;
            marca = impressoes[i].marca;
            m_sequencia = false;
            ImprimeEMarca();
            impressoes[i].sequencia = m_sequencia;
            // The cursor moves before the page break is decided, so a break falls between invoices
            // and not after the last: three invoices take two breaks.
            nota.Next();
            if (!nota.Eof())
                printer.Novapagina();
        }
    } catch (const LimiteExcedido &) {
        // One invoice over the limit gives up the whole job, including the invoices already laid
        // out before it.
        DesisteNoLimite(printer, transacao, numeracao, [&] { p.numero_nota_inicial = inicial; });
        return false;
    } catch (...) {
        printer.Abortar();
        p.numero_nota_inicial = inicial;
        throw;
    }
    // What a reprint writes (a form's own records of an invoice already printed) is kept too.
    if (!Enviado(printer.Fechar())) {
        // An unsent job undoes everything: the writes are rolled back, the drawn numbers handed
        // back and the panel's number restored. It still returns true, because closing the job
        // without sending it is not an error.
        transacao.Rollback();
        numeracao.Devolve();
        p.numero_nota_inicial = inicial;
        return true;
    }
    // Confirmed before the commit, and just for the invoices that were marked with a number of the
    // sequence. Drawn numbers without a marking are left out.
    std::size_t i = 0;
    for (nota.First(); !nota.Eof(); nota.Next(), ++i)
        if (impressoes[i].marca && impressoes[i].sequencia)
            numeracao.Confirma(nota.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt(), impressoes[i].numero);
    transacao.Commit();
    return true;
}

// ---- the steps -------------------------------------------------------------------------------

void LeiauteNotaSaida::ImprimeEMarca()
{
    // What was asked ahead serves the invoice's steps and its marking.
    TRunAhead adiante;
    // With reading ahead turned off both pointers stay null, and Antecipa and PreparaTotais send
    // nothing early. Otherwise the first is used up by the titles or the items and the second by
    // the totals.
    m_adiante = LeituraAntecipada() ? &adiante : nullptr;
    m_adianteTotais = m_adiante;
    // The object pointed to is local to this call. The guard clears the pointers on an exception
    // too, so that a later invoice cannot reach a dead object.
    const auto fim = qScopeGuard([this] { m_adiante = m_adianteTotais = nullptr; });
    ImprimeNota();
    if (marca)
        Marca();
}

// Extenso leaves linha on its last line and Titulos may start there. Itens then places linha below
// the band, and the notes and the freight text continue from that point. PreparaTotais reads the
// rows that Itens opened, so the totals cannot come before the items.
void LeiauteNotaSaida::ImprimeNota()
{
    Cabecalho();
    Extenso();
    Titulos();
    Itens();
    Observacoes();
    Frete();
    Totais();
    Transportador();
    Rodape();
}

void LeiauteNotaSaida::Cabecalho()
{
    // A foreign customer is printed as exempt from state registration, and Inscricao gives the
    // same customer a number made of zeros.
    const bool estrangeiro = S("TIPO_PESSOA") == QLatin1String("E");
    Poe("xx", QStringLiteral("XX"));
    Poe("numero", M("000000", numero));
    Poe("natureza", S("DESCRICAO_NATUREZA_OPERACAO"));
    Poe("cfop", Cfop(S("CODIGO_NATUREZA_OPERACAO")));
    Poe("cliente", S("NOME_CLIENTE"));
    Poe("cnpj", Inscricao(S("TIPO_PESSOA"), S("CGC_CLIENTE")));
    DadosCliente();
    Poe("ie", estrangeiro ? QStringLiteral("ISENTO") : S("INSCRICAO_ESTADUAL_CLIENTE"));
    Poe("hora", S("HORA_SAIDA"));
}

void LeiauteNotaSaida::Extenso()
{
    // The words are stored in the panel before the cell is looked for, so they are set even for a
    // form that does not print them.
    p.Extenso1.SetValue(V("VALOR_TOTAL"));
    p.extenso = p.Extenso1.Text().toUpper();
    if (!Tem("extenso"))
        return;
    const Celula &c = C("extenso");
    linha = c.linha;
    bool primeira = true;
    // The text is cut by width, not at words: 130 characters in a cell 60 wide take three lines of
    // 60, 60 and 10. What passes the cell's number of lines is not printed.
    for (int i = 0; i < c.linhas; ++i) {
        const QString pedaco = RetiraCaracteresEspeciais(p.extenso.mid(i * c.largura, c.largura));
        if (pedaco.isEmpty())
            continue;
        // Advancing before a piece rather than after it leaves linha on the last line written,
        // where Titulos takes it up.
        if (!primeira)
            ++linha;
        primeira = false;
        Poe("extenso", pedaco, linha);
    }
}

void LeiauteNotaSaida::Titulos()
{
    // A linha of 0 means that no words were printed, and the list then starts on the cell's own
    // line. Forms with a slot per title pass 0, because their cells carry their own lines.
    if (Tem("titulo_numero"))
        ListaTitulos(linha ? linha : C("titulo_numero").linha, modelo.vagasTitulos);
    else if (Tem("titulo_numero1"))
        ListaTitulos(0, modelo.vagasTitulos);
}

void LeiauteNotaSaida::RenumeraTitulos()
{
    // The invoice's titles take its number (123-2 of invoice 4567 becomes 4567-2) in the
    // invoice's transaction: they keep it only when the invoice is marked printed.
    if (TQuery *u = PreparaRenumeracao()) {
        u->Open();
        u->Close();
    }
}

// Binds the statement and leaves it to the caller to run, or returns null when the invoice will
// not be marked, so a reprint leaves its titles as they are.
TQuery *LeiauteNotaSaida::PreparaRenumeracao()
{
    if (!marca)
        return nullptr;
    TQuery &u = p.Q_Atualiza_Titulo;
    u.Close();
    u.ParamByName(QStringLiteral("nota"))->SetAsFloat(numero);
    u.ParamByName(QStringLiteral("sequencial_pedido"))->SetAsLargeInt(K("SEQUENCIAL_PEDIDO"));
    u.ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsLargeInt(K("SEQUENCIAL_NOTA_SAIDA"));
    return &u;
}

void LeiauteNotaSaida::ListaTitulos(int primeira, int vagas)
{
    // The titles take the number, then are listed: asked ahead, the renumbering leads the
    // invoice's readings in the same round trip.
    TQuery *renumera = PreparaRenumeracao();
    TQuery &f = p.Q_Fatura;
    f.Close();
    f.ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsLargeInt(K("SEQUENCIAL_NOTA_SAIDA"));
    Antecipa(renumera, &f);
    if (renumera) {
        // Must run before the titles are opened. Otherwise the form would list the old title
        // numbers while the database keeps the new ones.
        renumera->Open();
        renumera->Close();
    }
    f.Open();
    // A form lists its titles one a line from `primeira`, or has a slot of three cells per title
    // ("titulo_numero1", "titulo_vencimento1", "titulo_valor1", ...).
    const bool vagasProprias = Tem("titulo_numero1");
    int l = primeira;
    for (int n = 0; !f.Eof() && n < vagas; f.Next(), ++n, ++l) {
        const QByteArray sufixo = vagasProprias ? QByteArray::number(n + 1) : QByteArray();
        const int linhaTitulo = vagasProprias ? 0 : l;
        Poe(("titulo_numero" + sufixo).constData(), f.FieldByName(QStringLiteral("numero_titulo"))->AsString(), linhaTitulo);
        TField *venc = f.FieldByName(QStringLiteral("data_vencimento"));
        Poe(("titulo_vencimento" + sufixo).constData(),
            venc->IsNull() ? QString() : FormatDateTime(QStringLiteral("dd/mm/yyyy"), venc->AsDateTime()), linhaTitulo);
        Poe(("titulo_valor" + sufixo).constData(), M("###,###,##0.00", f.FieldByName(QStringLiteral("valor"))->AsFloat()),
            linhaTitulo);
    }
    f.Close();
}

// Prints due dates and values in the slots that LadoALado hands out, each with its suffix and
// line. Unlike ListaTitulos it neither renumbers the titles nor reads ahead.
void LeiauteNotaSaida::TitulosLadoALado(std::span<const char *const> vagas)
{
    TQuery &f = p.Q_Fatura;
    f.Close();
    f.ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsLargeInt(K("SEQUENCIAL_NOTA_SAIDA"));
    f.Open();
    LadoALado(f, vagas, [&](const QByteArray &vaga, int l) {
        TField *venc = f.FieldByName(QStringLiteral("data_vencimento"));
        Poe(("titulo_vencimento" + vaga).constData(),
            venc->IsNull() ? QString() : FormatDateTime(QStringLiteral("dd/mm/yyyy"), venc->AsDateTime()), l);
        Poe(("titulo_valor" + vaga).constData(), M("###,###,##0.00", f.FieldByName(QStringLiteral("valor"))->AsFloat()), l);
    });
    f.Close();
}

// Leaves the query open on its first row. PoeTituloNota prints whatever row it stands on, so the
// caller does the stepping and the closing.
TQuery &LeiauteNotaSaida::AbreTitulosNota()
{
    TQuery &t = p.Q_TituloNota;
    t.Close();
    t.ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsLargeInt(K("SEQUENCIAL_NOTA_SAIDA"));
    t.Open();
    return t;
}

// fator scales the instalment before it is formatted: 100.00 with a factor of 0.5 prints as 50.00.
// The due date is printed as the text the query gives.
void LeiauteNotaSaida::PoeTituloNota(int vaga, int l, double fator)
{
    TQuery &t = p.Q_TituloNota;
    const QByteArray sufixo = QByteArray::number(vaga);
    Poe(("titulo_numero" + sufixo).constData(), t.FieldByName(QStringLiteral("NUMERO_TITULO"))->AsString(), l);
    Poe(("titulo_vencimento" + sufixo).constData(), t.FieldByName(QStringLiteral("VENCIMENTO"))->AsString(), l);
    Poe(("titulo_valor" + sufixo).constData(), M("###,###,##0.00", t.FieldByName(QStringLiteral("VALOR_PARCELA"))->AsFloat() * fator), l);
}

QString LeiauteNotaSaida::ConsultaItens() { return p.Q_Item_Nota_Frig.SQL.Text(); }

// Closes and binds the item statement without opening it. It runs twice for an invoice read ahead,
// once for Antecipa and once for Itens, and must bind the same text and key both times.
void LeiauteNotaSaida::PreparaItens()
{
    TQuery &q = itens;
    q.Close();
    Consulta(q, ConsultaItens());
    // The panel's item statements name the invoice sequencial_nota_saida or SEQ_NOTA.
    TParam *chave = q.Params.FindParam(QStringLiteral("sequencial_nota_saida"));
    (chave ? chave : q.ParamByName(QStringLiteral("SEQ_NOTA")))->SetAsLargeInt(K("SEQUENCIAL_NOTA_SAIDA"));
}

void LeiauteNotaSaida::Antecipa(TQuery *renumera, TQuery *titulos)
{
    if (!m_adiante)
        return;
    TRunAhead &adiante = *m_adiante;
    // Cleared before the statements run, so that the call from Itens does nothing when
    // ListaTitulos has already sent this invoice's readings.
    m_adiante = nullptr;
    std::vector<TQuery *> consultas;
    if (renumera)
        consultas.push_back(renumera);
    if (titulos)
        consultas.push_back(titulos);
    PreparaItens();
    consultas.push_back(&itens);
    AntecipaConsultas(consultas);
    adiante.Run(consultas);
}

void LeiauteNotaSaida::Itens()
{
    Antecipa(nullptr, nullptr);
    TQuery &q = itens;
    PreparaItens();
    q.Open();
    // Called after the rows are available and before the first is printed, so that a form can
    // count its sheets from them. The First below returns to the start if the form walked the
    // rows.
    ItensAbertos();
    linha = (Tem("item_codigo") ? C("item_codigo").linha : 1) - 1;
    corpo = 0;
    for (q.First(); !q.Eof(); q.Next()) {
        // A row the form skips takes no line, since the test comes before Avanca.
        if (Salta(q))
            continue;
        Avanca();
        Linha(q);
    }
    // Leaves linha on the first free line below the band, where the notes begin.
    ++linha;
}

// A row with a product code is a product. Without one, a body note makes it an observation, and a
// row with neither is plain text.
void LeiauteNotaSaida::Linha(TQuery &q)
{
    if (!q.FieldByName(QStringLiteral("CODIGO_PRODUTO"))->AsString().isEmpty())
        LinhaProduto(q);
    else if (q.FieldByName(QStringLiteral("OBSERVACAO_CORPO"))->AsString().isEmpty())
        LinhaTexto(q);
    else
        LinhaObservacao(q);
}

void LeiauteNotaSaida::LinhaProduto(TQuery &q)
{
    auto f = [&](const char *campo) { return q.FieldByName(QString::fromLatin1(campo)); };
    Poe("item_codigo", M("#######", f("CODIGO_PRODUTO")->AsFloat()), linha);
    Poe("item_descricao", f("DESCRICAO")->AsString(), linha);
    // A quantity of zero leaves the column blank.
    if (f("QUANTIDADE")->AsFloat() != 0)
        Poe("item_quantidade", M("00#.###", f("QUANTIDADE")->AsFloat()), linha);
    Poe("item_classificacao", f("CODIGO_CLASSIFICACAO")->AsString(), linha);
    Poe("item_st", f("CODIGO_SITUACAO_TRIBUTARIA")->AsString(), linha);
    Poe("item_unidade", f("CODIGO_UNIDADE_MEDIDA")->AsString(), linha);
    if (Tem("item_peso")) {
        Poe("item_peso", PesoItem(q), linha);
    }
    Poe("item_unitario", M("###,###,##0.00", f("VALOR_UNITARIO")->AsFloat()), linha);
    Poe("item_total", M("###,###,##0.00", f("TOTAL_ITEM")->AsFloat()), linha);
    // The rate is left out for a customer with a valid SUFRAMA registration, as settled in
    // PreparaNota.
    if (!suframa)
        Poe("item_icms", M("#0.0", f("ALIQUOTA_ICMS")->AsFloat()), linha);
}

QString LeiauteNotaSaida::PesoItem(TQuery &q)
{
    // Items sold in a unit of their own show their quantity in the weight column.
    TField *propria = q.FindField(QStringLiteral("CODIGO_UNIDADE_MEDIDA_FATURAM"));
    // A statement without that column is treated like a null in it, and the net weight is printed.
    return !propria || propria->IsNull() ? M("#####.00", q.FieldByName(QStringLiteral("PESO_LIQUIDO"))->AsFloat())
                                         : M("00#.###", q.FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat());
}

void LeiauteNotaSaida::LinhaTexto(TQuery &q)
{
    Poe("texto_descricao", q.FieldByName(QStringLiteral("DESCRICAO"))->AsString(), linha);
    const double total = q.FieldByName(QStringLiteral("TOTAL_ITEM"))->AsFloat();
    if (total > 0)
        Poe("texto_total", M("###,###,##0.00", total), linha);
}

void LeiauteNotaSaida::LinhaObservacao(TQuery &q)
{
    // This may move linha over several lines, so the discount below is printed beside the last
    // line of the note rather than the first.
    ImprimeObservacaoCorpo(q.FieldByName(QStringLiteral("OBSERVACAO_CORPO"))->AsString());
    const double desconto = q.FieldByName(QStringLiteral("DESCONTO_SUFRAMA"))->AsFloat();
    if (desconto != 0)
        Poe("obs_total", M("###,###,##0.00", desconto), linha);
}

void LeiauteNotaSaida::ImprimeObservacaoCorpo(const QString &texto, std::string_view nome)
{
    // Each piece up to a carriage return takes a line of its own; the rest stays on the current line.
    // A piece wider than the cell goes on over the next lines, so nothing is cut or overprinted.
    const int largura = Tem(nome) ? C(nome).largura : 1;
    QString resto = texto;
    // Line feeds are dropped first, so a carriage return followed by a line feed counts as one
    // break.
    resto.remove(QLatin1Char('\n'));
    const QStringList pedacos = resto.split(QLatin1Char('\r'));
    for (qsizetype i = 0; i < pedacos.size(); ++i) {
        QString pedaco = RetiraCaracteresEspeciais(pedacos.at(i));
        // A piece of 95 characters in a cell 40 wide prints 40, 40 and 15 on three lines with two
        // calls to Avanca. linha ends on the last of them, so the next row's own Avanca leaves no
        // gap.
        while (pedaco.size() > largura) {
            Poe(nome, pedaco.left(largura), linha);
            pedaco = pedaco.mid(largura);
            Avanca();
        }
        Poe(nome, pedaco, linha);
        if (i + 1 < pedacos.size())
            Avanca();
    }
}

TQuery &LeiauteNotaSaida::PreparaObservacoes()
{
    TQuery &q = p.Q_Observacao;
    auto quantidade = [](TQuery &c) {
        return c.Active() && !c.IsEmpty() ? c.FieldByName(QStringLiteral("QUANTIDADE"))->AsInteger() : 0;
    };
    // The simple statement is used when neither of the panel's two checking queries gives a
    // positive quantity. Neither is opened here, and a closed or empty one counts as zero.
    const bool simples = quantidade(p.Q_VerificaMarchant) <= 0 && quantidade(p.Q_VerificaDistribuicao) <= 0;
    q.Close();
    Consulta(q, simples ? p.Q_Observacao_MetodoC.SQL.Text() : p.Q_ObservacaoMarchant.SQL.Text());
    q.ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsLargeInt(K("SEQUENCIAL_NOTA_SAIDA"));
    return q;
}

TQuery &LeiauteNotaSaida::AbreObservacoes()
{
    TQuery &q = PreparaObservacoes();
    q.Open();
    return q;
}

void LeiauteNotaSaida::PoeLinhas(std::string_view nome, const QStringList &linhas)
{
    if (!Tem(nome))
        return;
    for (int i = 0; i < linhas.size(); ++i)
        Poe(nome, linhas[i], C(nome).linha + i);
}

// l is moved past the last piece, so that several texts can be printed one below another. It does
// not change when the form lacks the cell or the text is blank.
void LeiauteNotaSaida::ImprimeQuebrado(std::string_view nome, const QString &texto, int &l)
{
    if (!Tem(nome))
        return;
    const Celula &c = C(nome);
    for (const QString &pedaco : QuebraTexto(JuntaLinhas(texto), c.largura))
        PoeNaArea(nome, l++, c.coluna, pedaco);
}

// Counts the lines that ImprimeObservacaoCorpo takes, so that sheets can be planned before
// printing; the two must change together. At a width of 40, an empty piece and one of 40
// characters take one line, and 41 characters take two.
int LeiauteNotaSaida::LinhasObservacaoCorpo(const QString &texto, std::string_view nome) const
{
    const int largura = Tem(nome) ? C(nome).largura : 1;
    QString resto = texto;
    resto.remove(QLatin1Char('\n'));
    int linhas = 0;
    for (const QString &pedaco : resto.split(QLatin1Char('\r')))
        linhas += 1 + (pedaco.isEmpty() ? 0 : int((pedaco.size() - 1) / largura));
    return linhas;
}

void LeiauteNotaSaida::Observacoes()
{
    TQuery &q = AbreObservacoes();
    for (q.First(); !q.Eof(); q.Next())
        ImprimeObservacao(q.FieldByName(QStringLiteral("OBSERVACAO"))->AsString());
    q.Close();
}

// Without the cell nothing is printed, but linha and corpo still advance as for a width of 143.
void LeiauteNotaSaida::ImprimeObservacao(const QString &texto, std::string_view nome)
{
    // Three lines of the cell's width at most; the rest of a longer text is left out.
    ImprimePedacos(texto, nome, Tem(nome) ? C(nome).largura : 143);
}

void LeiauteNotaSaida::ImprimePedacos(const QString &texto, std::string_view nome, int largura)
{
    const QString junto = JuntaLinhas(texto);
    // A text of 300 characters at a width of 143 gives lines of 143, 143 and 14. linha ends below
    // the last line, ready for the next note, and corpo grows by the lines used so that
    // ConfereLimite can judge them.
    for (int i = 0; i < 3; ++i) {
        const QString pedaco = junto.mid(i * largura, largura);
        if (pedaco.isEmpty())
            continue;
        Poe(nome, pedaco, linha);
        ++linha;
        ++corpo;
    }
}

void LeiauteNotaSaida::Frete()
{
    // A short body is set off from the freight text by a blank line. That line moves linha but is
    // not counted in corpo, so it does not bring the limit closer.
    if (modelo.linhaEmBrancoAte > 0 && corpo < modelo.linhaEmBrancoAte)
        ++linha;
    if (V("FRETE") > 0 && Tem("frete_texto")) {
        ++corpo;
        Poe("frete_texto", QStringLiteral("VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ ") +
                               M("#,###,##0.00", V("FRETE")),
            linha);
    }
    ConfereLimite();
}

// A limit of 0 turns the check off, and a body that just reaches the limit still fits: with 40,
// forty lines pass and forty-one throw. A form that replaces Frete does not get this check from
// there. The print methods catch the exception and give up the job.
void LeiauteNotaSaida::ConfereLimite()
{
    if (modelo.limiteCorpo > 0 && corpo > modelo.limiteCorpo)
        throw LimiteExcedido{};
}

// Opens the company's parameters and the freight price that the totals need, and returns true when
// the freight box must show zero. Itens must have run first, as the kind of freight comes from its
// rows.
bool LeiauteNotaSaida::PreparaTotais()
{
    // The company's parameters, read once in a run for each company in a row (read again when
    // anything else opened them since).
    TQuery &par = p.Q_Parametros;
    const qint64 empresa = nota.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt();
    TParam *codigo = par.ParamByName(QStringLiteral("codigo_empresa"));
    if (!par.Active() || m_empresaParametros != empresa || codigo->IsNull() || codigo->AsLargeInt() != empresa) {
        par.Close();
        codigo->SetAsLargeInt(empresa);
        par.Open();
        m_empresaParametros = empresa;
    }
    // The freight price is the one of the kind of goods (meat, flour, tallow) of the band's last
    // product: the text rows after the products carry no kind. The band stays on its last row.
    QString tipoFrete;
    if (itens.Active() && !itens.IsEmpty()) {
        TField *tipo = itens.FindField(QStringLiteral("TIPO_FRETE"));
        TField *produto = itens.FindField(QStringLiteral("CODIGO_PRODUTO"));
        // Walks back from the last row to the nearest product. With a meat row, a flour row and
        // then a note, the kind is that of the flour row. If no row has a product, or the
        // statement has no TIPO_FRETE, the kind stays empty.
        for (itens.Last(); tipo; itens.Prior()) {
            if (!produto || !produto->AsString().trimmed().isEmpty()) {
                tipoFrete = tipo->AsString();
                break;
            }
            // Stops at the first row, where Prior can go no further and the loop would not end.
            if (itens.RecNo() <= 1)
                break;
        }
        itens.Last();
    }
    TQuery &fr = p.Q_Frete;
    fr.Close();
    fr.ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsLargeInt(K("SEQUENCIAL_NOTA_SAIDA"));
    fr.ParamByName(QStringLiteral("tipo_frete"))->SetAsString(tipoFrete);
    if (m_adianteTotais) {
        std::vector<TQuery *> consultas{&fr};
        AntecipaTotais(consultas);
        // Last, after every reading of the invoice: the marking, taken by Marca.
        if (marca && MarcaComOsTotais())
            consultas.push_back(&PreparaMarcacao());
        // A marking sent along here belongs to the invoice's transaction like one run by Marca, so
        // it does not last if the job is not sent.
        m_adianteTotais->Run(consultas);
        if (itens.Active() && !itens.IsEmpty())
            itens.Last();
    }
    fr.Open();
    // Freight is hidden when the company's parameter says so and the freight record is missing or
    // of a type other than 1. A company without a parameter row shows it.
    const bool semFrete = !par.IsEmpty() && par.FieldByName(QStringLiteral("imprime_frete_nota"))->AsInteger() == 0 &&
                          (fr.IsEmpty() || fr.FieldByName(QStringLiteral("tipo_frete"))->AsInteger() != 1);
    return semFrete;
}

void LeiauteNotaSaida::Totais()
{
    const bool semFrete = PreparaTotais();
    PoeTotais({.substituicao = MostraSubstituicao(), .frete = !semFrete});
}

// Answers 0 while Q_Frete is closed or empty, so it should be asked after PreparaTotais has opened
// it for this invoice.
double LeiauteNotaSaida::AliquotaFrete() const
{
    TQuery &fr = p.Q_Frete;
    return fr.Active() && !fr.IsEmpty() ? fr.FieldByName(QStringLiteral("ALIQUOTA_ICMS"))->AsFloat() : 0;
}

// A box that is switched off prints "0,00" and is not left blank. The invoice total is printed as
// stored, so hiding the freight does not lower it.
void LeiauteNotaSaida::PoeTotais(const CaixasTotais &caixas)
{
    const QString zero = QStringLiteral("0,00");
    const auto caixa = [&](const char *nome, bool mostra, const char *campo) {
        Poe(nome, mostra ? M("###,###,##0.00", V(campo)) : zero);
    };
    if (caixas.observacoes)
        Poe("observacoes", S("OBSERVACOES"));
    caixa("base_icms", caixas.baseIcms, "BASE_ICMS");
    caixa("icms", caixas.icms, "IMPOSTO_ICMS");
    caixa("base_st", caixas.substituicao, "BASE_ICMS_SUBSTITUICAO");
    caixa("icms_st", caixas.substituicao, "IMPOSTO_ICMS_SUBSTITUICAO");
    caixa("total_produtos", true, "TOTAL_PRODUTOS");
    caixa("frete", caixas.frete, "FRETE");
    Poe("seguro", zero);
    caixa("despesas", caixas.despesas, "DESPESAS_ACESSORIAS");
    caixa("ipi", caixas.ipi, "VALOR_TOTAL_IPI");
    caixa("total_nota", true, "VALOR_TOTAL");
}

void LeiauteNotaSaida::TransportadorIdentificacao()
{
    const QString nome = S("RAZAO_SOCIAL_TRANSPORTADORA");
    TransportadorIdentificacao(nome.isEmpty() ? QStringLiteral("O PROPRIO") : nome);
}

void LeiauteNotaSaida::TransportadorIdentificacao(const QString &nome)
{
    // Asked once, then applied inside the callback: when the form does not print the freight type,
    // that one cell is dropped and the carrier's other cells still go through.
    const bool tipoFrete = ImprimeTipoFrete();
    PoeTransportador([this, tipoFrete](std::string_view celula, const QString &texto) {
        if (tipoFrete || celula != "transp_frete")
            Poe(celula, texto);
    }, nota, nome, DocumentoTransportador(), InscricaoTransportador());
}

void LeiauteNotaSaida::Transportador()
{
    TransportadorIdentificacao();
    // Zero volumes leave the cell blank here, while VolumesPesoGravados prints whatever is stored.
    if (V("QUANTIDADE_VOLUMES") != 0)
        Poe("volumes", S("QUANTIDADE_VOLUMES"));
    Poe("especie", S("ESPECIE_VOLUMES"));
    if (ImprimeMarca())
        Poe("marca", S("MARCA"));
    Poe("peso_bruto", M("###.00", V("PESO_BRUTO")));
    Poe("peso_liquido", M("###.00", V("PESO_LIQUIDO")));
}

void LeiauteNotaSaida::VolumesPesoGravados()
{
    Poe("volumes", S("QUANTIDADE_VOLUMES"));
    Poe("especie", S("ESPECIE_VOLUMES"));
    Poe("peso_bruto", M("#,##0.000", V("PESO_BRUTO")));
    Poe("peso_liquido", M("#,##0.000", V("PESO_LIQUIDO")));
}

// With zero set, a count of 0 volumes is printed; otherwise its cell stays blank. The gross weight
// appears for foreign customers alone.
void LeiauteNotaSaida::VolumesPesoExportacao(bool zero)
{
    if (zero || V("QUANTIDADE_VOLUMES") != 0)
        Poe("volumes", S("QUANTIDADE_VOLUMES"));
    Poe("especie", S("ESPECIE_VOLUMES"));
    Poe("marca", S("MARCA"));
    if (S("TIPO_PESSOA") == QLatin1String("E"))
        Poe("peso_bruto", M("###.00", V("PESO_BRUTO")));
    Poe("peso_liquido", M("###.00", V("PESO_LIQUIDO")));
}

// A registration stored as "0" stands for none and is printed as blank.
QString LeiauteNotaSaida::InscricaoSemZero() const
{
    const QString ie = S("INSCRICAO_ESTADUAL_TRANSP");
    return ie == QLatin1String("0") ? QString() : ie;
}

void LeiauteNotaSaida::Rodape() { Poe("pedido", QStringLiteral("Pedido No. - ") + S("NUMERO_PEDIDO")); }

// ---- helpers ---------------------------------------------------------------------------------

QString LeiauteNotaSaida::DocumentoCliente() const
{
    // A type other than "J" is treated as "F". A foreign customer therefore gets the stored number
    // here and not the zeros that Inscricao gives for "E".
    return Inscricao(S("TIPO_PESSOA") == QLatin1String("J") ? QStringLiteral("J") : QStringLiteral("F"), S("CGC_CLIENTE"));
}

void LeiauteNotaSaida::DadosCliente()
{
    for (const CampoCliente &c : kDadosCliente)
        Poe(c.celula, c.data ? D(c.campo) : S(c.campo));
}

// The formatting is done by a database function that depends on the state, so a call costs a
// query.
QString LeiauteNotaSaida::InscricaoEstadualFormatada() const
{
    TQuery ie;
    ie.SQL.SetText(QStringLiteral("Select erp.formata_rg_inscricao(:inscricao, :tipo_pessoa, :uf ) INSCRICAO_ESTADUAL_CLIENTE From DUAL"));
    ie.ParamByName(QStringLiteral("inscricao"))->SetAsString(S("INSCRICAO_ESTADUAL_CLIENTE"));
    ie.ParamByName(QStringLiteral("tipo_pessoa"))->SetAsString(S("TIPO_PESSOA"));
    ie.ParamByName(QStringLiteral("uf"))->SetAsString(S("UF_CLIENTE"));
    ie.Open();
    return ie.FieldByName(QStringLiteral("INSCRICAO_ESTADUAL_CLIENTE"))->AsString();
}

// Reopens the parameters itself and can therefore be used before PreparaTotais. The result is
// empty for a company that does not use the seal.
QString LeiauteNotaSaida::LinhaSelo()
{
    TQuery &par = p.Q_Parametros;
    par.Close();
    par.ParamByName(QStringLiteral("codigo_empresa"))->SetAsLargeInt(nota.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt());
    par.Open();
    if (!par.IsEmpty() && par.FieldByName(QStringLiteral("utiliza_selo_fiscal"))->AsInteger() == 1)
        return QStringLiteral("ESTA NF ACOMPANHA SELO FISCAL N. ") + S("SELO_FISCAL");
    return {};
}

QString LeiauteNotaSaida::Aliquota(const TField *taxa, const char *nula) { return ::saida::Aliquota(taxa, nula); }

// True for a row of type 3 when the invoice is not of the smallest loading order, for example
// order 12 where the smallest is 10.
bool LeiauteNotaSaida::LacreDeOutraOrdem(TQuery &q) const
{
    return q.FieldByName(QStringLiteral("TIPO"))->AsInteger() == 3 && V("ORDEM_CARREGAMENTO") != V("MENOR_ORDEM_CARREGAMENTO");
}

// Reads the parameters as they stand and does not open them. Before PreparaTotais or LinhaSelo has
// run for this company the answer is 0 or comes from another company's row, and a missing column
// gives 0 too.
double LeiauteNotaSaida::ParametroEmpresa(const char *coluna) const
{
    TQuery &par = p.Q_Parametros;
    TField *f = par.Active() && !par.IsEmpty() ? par.FindField(QString::fromLatin1(coluna)) : nullptr;
    return f ? f->AsFloat() : 0;
}

void LeiauteNotaSaida::VolumesPesoNota(const OpcoesVolumes &opcoes)
{
    Poe("volumes", S("QUANTIDADE_VOLUMES").isEmpty() ? QStringLiteral("0") : S("QUANTIDADE_VOLUMES"));
    if (opcoes.especieGravada) {
        Poe("especie", S("ESPECIE_VOLUMES").isEmpty() ? QStringLiteral("DIVERSOS") : S("ESPECIE_VOLUMES"));
    } else {
        // Moves the band to its last row and looks at that row's quantity alone: above 1, the
        // species is printed as various.
        itens.Last();
        const bool varios = !itens.IsEmpty() && itens.FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat() > 1;
        Poe("especie", varios ? QStringLiteral("DIVERSOS") : S("ESPECIE_VOLUMES"));
    }
    Poe("peso_bruto", M("###.000", V("PESO_BRUTO")));
    TQuery &peso = p.Q_PesoNota;
    peso.Close();
    peso.ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsLargeInt(K("SEQUENCIAL_NOTA_SAIDA"));
    peso.Open();
    const double liquido = peso.FieldByName(QStringLiteral("PESO_LIQUIDO"))->AsFloat();
    // The weight found by the query wins when it is positive. If it is 0 and liquidoGravado is
    // set, the invoice's stored weight is printed; without that option the 0 is printed.
    Poe("peso_liquido", M("###.000", liquido > 0 || !opcoes.liquidoGravado ? liquido : V("PESO_LIQUIDO")));
    peso.Close();
}

// Prefers the document of the entity linked to the carrier. Without a carrier key, a matching row
// or digits in it, the number stored on the invoice is used and formatted as that of a legal
// entity.
QString LeiauteNotaSaida::DocumentoDaEntidadeTransportadora() const
{
    if (!S("SEQUENCIAL_TRANSPORTADORA").isEmpty()) {
        TQuery q;
        q.SQL.SetText(QStringLiteral(" SELECT E.TIPO_ENTIDADE, E.CPF_CNPJ FROM ERP_VEN.ENTIDADE E, ERP_VEN.TRANSPORTADORA T"
                                     " WHERE T.SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSP AND E.ID_ENTIDADE = T.ID_ENTIDADE"));
        q.ParamByName(QStringLiteral("SEQUENCIAL_TRANSP"))->SetAsLargeInt(K("SEQUENCIAL_TRANSPORTADORA"));
        q.Open();
        if (!q.IsEmpty()) {
            const QString digitos = q.FieldByName(QStringLiteral("CPF_CNPJ"))->AsString().remove(QRegularExpression(QStringLiteral("[^0-9]")));
            const bool juridica = q.FieldByName(QStringLiteral("TIPO_ENTIDADE"))->AsString() == QLatin1String("J");
            if (!digitos.isEmpty())
                return Inscricao(juridica ? QStringLiteral("J") : QStringLiteral("F"), digitos);
        }
    }
    const QString cgc = S("CGC_TRANSPORTADORA").remove(QRegularExpression(QStringLiteral("[^0-9]")));
    return cgc.isEmpty() ? QString() : Inscricao(QStringLiteral("J"), cgc);
}

// Steps over a number whose last six digits are all zero: 2000000 becomes 2000001, while 2000005
// and numbers below 1000000 are returned unchanged.
double LeiauteNotaSaida::SeisDigitos(double numero)
{
    const qint64 n = qint64(numero);
    return n >= 1000000 && n % 1000000 == 0 ? numero + 1 : numero;
}

QString LeiauteNotaSaida::DocumentoPorTipoPessoa() const
{
    QString documento = S("CGC_TRANSPORTADORA");
    const QString tipo = S("TIPO_PESSOA_TRANSP");
    // The removal changes documento itself, so below this test it holds digits alone, as the
    // formatting calls receive it. A text with no digits is returned as stored, and so is one
    // whose person type is neither "J" nor "F".
    if (documento == QLatin1String(".") || documento.remove(QRegularExpression(QStringLiteral("[^0-9]"))).isEmpty())
        return S("CGC_TRANSPORTADORA");
    if (tipo == QLatin1String("J"))
        return FormataCNPJ(documento);
    if (tipo == QLatin1String("F"))
        return FormataCPF(documento);
    return S("CGC_TRANSPORTADORA");
}

void LeiauteNotaSaida::MarcaComSerieDaEmpresa()
{
    TQuery s;
    s.SQL.SetText(QStringLiteral("select /*PRG#7592*/ controla_numeracao_nota, serie from erp_ven.parametros "
                                 " where codigo_empresa = :empresa "));
    s.ParamByName(QStringLiteral("empresa"))->SetAsLargeInt(nota.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt());
    s.Open();
    // A company without a parameter row, or one that does not control its numbering, is marked
    // with series 1.
    const bool controla = !s.IsEmpty() && s.FieldByName(QStringLiteral("controla_numeracao_nota"))->AsInteger() != 0;
    MarcaComSerie(controla ? s.FieldByName(QStringLiteral("serie"))->AsString() : QStringLiteral("1"));
}

// Writes the situation, the series and the order's print date, but no number. It does not set
// m_sequencia either, so a form that marks this way moves no company number. Both updates run in
// the transaction of the print method.
void LeiauteNotaSaida::MarcaComSerie(const QString &serie)
{
    TQuery u;
    u.SQL.SetText(QStringLiteral("/*PRG#7592*/ UPDATE erp_mat.nota_saida SET situacao = 'I', serie = :serie"
                                 " WHERE sequencial_nota_saida = :sequencial_nota_saida"));
    u.ParamByName(QStringLiteral("serie"))->SetAsString(serie);
    u.ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsLargeInt(K("SEQUENCIAL_NOTA_SAIDA"));
    u.ExecSQL();
    // New text brings new parameters, so the order's key is bound after it and nothing bound for
    // the first update carries over.
    u.SQL.SetText(QStringLiteral("/*PRG#7592*/ UPDATE erp_ven.pedido SET data_impressao_nota = localtimestamp(0)"
                                 " WHERE sequencial_pedido = :sequencial_pedido"));
    u.ParamByName(QStringLiteral("sequencial_pedido"))->SetAsLargeInt(K("SEQUENCIAL_PEDIDO"));
    u.ExecSQL();
}

QString LeiauteNotaSaida::PortaDoFaturamento(const char *tag) const
{
    const QString especie = S("ESPECIE");
    const QString categoria = S("CATEGORIA_PEDIDO_NOTA");
    const int tipo = especie == QLatin1String("NS") && categoria == QLatin1String("99")    ? 4
                     : especie == QLatin1String("NA") && categoria == QLatin1String("150") ? 5
                                                                                             : 3;
    TQuery q;
    q.SQL.SetText(QString::fromLatin1(tag) +
                  QStringLiteral(" SELECT porta_impressora FROM erp_ven.tipo_faturamento WHERE id_tipo_faturamento = :tipo_faturamento"));
    q.ParamByName(QStringLiteral("tipo_faturamento"))->SetAsInteger(tipo);
    q.Open();
    const QString porta = q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("porta_impressora"))->AsString().trimmed();
    // A missing row and a blank port are treated alike. Abort leaves by exception, so the caller
    // gets a port that is not blank or does not continue.
    if (porta.isEmpty()) {
        MessageDlg(QStringLiteral("Não há cadastro de porta para impressão para o tipo de faturamento."), mtWarning, {mbOK});
        Abort();
    }
    return porta;
}

// A missing parameter and a blank one both give an empty text, so callers cannot tell them apart.
QString LeiauteNotaSaida::Parametro(const char *leiaute, const char *nome)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT valor FROM erp.leiaute_parametro WHERE leiaute = :leiaute AND parametro = :parametro"));
    q.ParamByName(QStringLiteral("leiaute"))->SetAsString(QString::fromLatin1(leiaute));
    q.ParamByName(QStringLiteral("parametro"))->SetAsString(QString::fromLatin1(nome));
    q.Open();
    return q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("valor"))->AsString().trimmed();
}

// Keeps the values by layout and name, including empty ones, so a missing parameter is not queried
// again. A value changed in the table while this object lives is not seen.
const QString &LeiauteNotaSaida::ParametroDoLeiaute(const char *leiaute, const char *nome)
{
    const QString chave = QString::fromLatin1(leiaute) + QLatin1Char('/') + QString::fromLatin1(nome);
    auto it = m_parametrosLeiaute.find(chave);
    if (it == m_parametrosLeiaute.end())
        it = m_parametrosLeiaute.insert(chave, Parametro(leiaute, nome));
    return *it;
}

void LeiauteNotaSaida::Consulta(TQuery &q, const QString &sql)
{
    // The item and observation statements are large: prepared once, their plan serves every
    // invoice of the run (and of the next runs while the text stays the same).
    if (q.SQL.Text() != sql)
        q.SQL.SetText(sql);
    // Callers bind their parameters after this method, since setting a different text replaces
    // them.
    if (!q.Prepared())
        q.Prepare();
}

const Celula &LeiauteNotaSaida::C(std::string_view nome) const { return CelulaDe(modelo.celulas, nome); }

bool LeiauteNotaSaida::Tem(std::string_view nome) const { return Procura(modelo.celulas, nome) != nullptr; }

// A name the form does not have is passed over in silence, so a misspelt one shows up just as a
// blank on paper. A line of 0 leaves the text on the cell's own line.
void LeiauteNotaSaida::Poe(std::string_view nome, const QString &texto, int l)
{
    if (const Celula *c = Procura(modelo.celulas, nome))
        Imprime(*rd, *c, texto, l);
}

void LeiauteNotaSaida::PoeColunas(const TDataSet &dados, std::span<const Coluna> colunas, int l)
{
    saida::PoeColunas([this, l](std::string_view celula, const QString &texto) { Poe(celula, texto, l); }, dados, colunas);
}

void LeiauteNotaSaida::PoeNaArea(std::string_view nome, int l, int coluna, const QString &texto)
{
    if (const Celula *c = Procura(modelo.celulas, nome))
        ImprimeNaArea(*rd, *c, l, coluna, texto);
}

QString LeiauteNotaSaida::S(const char *campo) const { return TextoCampo(nota, campo); }
double LeiauteNotaSaida::V(const char *campo) const { return ValorCampo(nota, campo); }
QString LeiauteNotaSaida::D(const char *campo) const { return DataCampo(nota, campo); }

QString LeiauteNotaSaida::M(const char *mascara, double valor) { return FormatFloat(QString::fromLatin1(mascara), valor); }

QStringList LeiauteNotaSaida::QuebraTexto(const QString &texto, int largura)
{
    // Breaks at blanks and tabs; a word longer than the width keeps a line of its own, whole.
    QStringList linhas;
    QString atual;
    for (const QString &palavra : texto.split(QRegularExpression(QStringLiteral("[ \t]+")), Qt::SkipEmptyParts)) {
        // The 1 stands for the blank between words. At a width of 10, "AAAA BBBBB" fits exactly,
        // as 4 + 1 + 5, and a following "CC" starts a new line. A blank text gives an empty list.
        if (!atual.isEmpty() && atual.size() + 1 + palavra.size() > largura) {
            linhas << atual;
            atual.clear();
        }
        atual += (atual.isEmpty() ? QString() : QStringLiteral(" ")) + palavra;
    }
    if (!atual.isEmpty())
        linhas << atual;
    return linhas;
}

QString LeiauteNotaSaida::AlinhaDireita(const QString &texto, int largura) { return saida::AlinhaDireita(texto, largura); }

// Puts a point after the first digit, so "5102" becomes "5.102", and leaves a code that already
// has one there as it is.
QString LeiauteNotaSaida::Cfop(const QString &codigo)
{
    const QString c = codigo.trimmed();
    if (c.isEmpty() || c.mid(1, 1) == QLatin1String("."))
        return c;  // already written with its point
    return c.left(1) + QLatin1Char('.') + c.mid(1, 15);
}

// A foreign customer gets the zeros even when a number is stored. For the other types an empty
// number gives an empty text and not an empty mask.
QString LeiauteNotaSaida::Inscricao(const QString &tipoPessoa, const QString &digitos)
{
    if (tipoPessoa == QLatin1String("E"))
        return QStringLiteral("00.000.000/0000-00");
    return digitos.isEmpty() ? QString() : DocumentoPorTipo(tipoPessoa, digitos);
}

}  // namespace saida
