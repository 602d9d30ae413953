#include "U_Inutilizacao.h"

#include "Buttons.h"
#include "CodificaURL.h"
#include "ComCtrls.h"
#include "DBCtrls.h"
#include "DBGrids.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "TDataSource.h"
#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"
#include "TUpdateSQL.h"
#include "U_ERP_Consultas.h"
#include "U_ERP_Sessao.h"
#include "U_ERP_Texto.h"
#include "U_ERP_Validacoes.h"
#include "U_PesquisaGlobal5.h"
#include "U_eDoc.h"
#include "U_eDocServico.h"

#include <QFormLayout>
#include <QRegularExpression>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace edoc {

namespace {

TDatabase *banco() { return TDatabase::DatabaseByName(QStringLiteral("Data_Base")); }

// Removes the text up to and including the first `c` (nothing when there is none).
QString depoisDe(const QString &texto, QChar c)
{
    const int p = texto.indexOf(c);
    return p < 0 ? texto : texto.mid(p + 1);
}

// The protocol (text before the first blank) and what follows it, "|" and ";" read as blanks.
// Without any blank the protocol is empty and the whole text follows.
struct TPartes {
    QString protocolo, resto;
    bool temBranco = false;
};
TPartes protocoloEResto(const QString &retorno)
{
    const QString t = SubstituiTexto(SubstituiTexto(retorno.trimmed(), QStringLiteral("|"), QStringLiteral(" ")),
                                     QStringLiteral(";"), QStringLiteral(" "));
    const int branco = t.indexOf(QLatin1Char(' '));
    if (branco < 0)
        return {QString(), t, false};
    return {t.left(branco), t.mid(branco + 1), true};
}

QString anoServidor()
{
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT TO_CHAR(LOCALTIMESTAMP, 'YY')"));
    q.Open();
    return QString::number(q.Fields[0]->AsString().toInt());
}

// Posts the row and writes it through the insert statement, as one unit.
void gravaFaixa(TQuery *q)
{
    TTransactionScope transacao(banco());
    q->Post();
    q->ApplyUpdates();
    transacao.Commit();
    q->CommitUpdates();
}

TDBEdit *campo(QWidget *pai, QFormLayout *f, TDataSource *ds, const char *nome, const char *coluna, const QString &rotulo)
{
    auto *e = new TDBEdit(pai, QString::fromLatin1(nome));
    e->SetDataSource(ds);
    e->SetDataField(QString::fromLatin1(coluna));
    f->addRow(rotulo, e);
    return e;
}

TDBGrid *gradeInutilizacoes(QWidget *pai, TDataSource *ds, bool operacao)
{
    auto *g = new TDBGrid(pai, QStringLiteral("cxGridInutilizacoes"));
    g->SetDataSource(ds);
    for (auto [c, t] : std::initializer_list<std::pair<const char *, const char *>>{
             {"SERIE", "Série"}, {"NUMERO_INICIAL", "Faixa Inicial"}, {"NUMERO_FINAL", "Faixa Final"},
             {"MOTIVO_FORMATADO", "Motivo"}, {"DATA_CRIACAO", "Data"}, {"NUMERO_PROTOCOLO", "Protocolo"},
             {"USUARIO_CRIACAO", "Usuário"}})
        g->AddColumn(QString::fromLatin1(c), QString::fromUtf8(t));
    if (operacao)
        g->AddColumn(QStringLiteral("INDICADOR_OPERACAO"), QStringLiteral("Operação"));
    return g;
}

void erro(const QString &mensagem, TMsgDlgType tipo = mtError)
{
    MessageDlg(mensagem, tipo, {mbOK});
    Abort();
}

// The checks of both windows, in their order; `emitente` only for the CT-e window.
void validaFaixa(TQuery *q, TDBEdit *motivo, bool comEmitente)
{
    const auto nulo = [q](const char *c) {
        return q->IsEmpty() && q->State() == dsBrowse ? true : q->FieldByName(QString::fromLatin1(c))->AsString().trimmed().isEmpty();
    };
    if (nulo("NUMERO_INICIAL"))
        erro(QStringLiteral("O Campo faixa inicial deve ser preenchido!"));
    if (nulo("NUMERO_FINAL"))
        erro(QStringLiteral("O Campo faixa final deve ser preenchido!"));
    if (nulo("SERIE"))
        erro(QStringLiteral("O Campo Série deve ser preenchido!"));
    if (comEmitente && nulo("ID_ENTIDADE_EMIT"))
        erro(QStringLiteral("O Emitente deve ser preenchido!"));
    if (q->FieldByName(QStringLiteral("NUMERO_FINAL"))->AsLargeInt() < q->FieldByName(QStringLiteral("NUMERO_INICIAL"))->AsLargeInt())
        erro(QStringLiteral("O campo faixa inicial não pode ser maior que o campo faixa final!"), mtWarning);
    if (motivo->Text().size() < 15)
        erro(QStringLiteral("O Campo motivo deve ser preenchido e ter mais de 15 caracteres!"));
}

}  // namespace

void validaRetornoInutilizacaoEDoc(const QString &retorno)
{
    const bool recusado = retorno.contains(QLatin1String("EXCEPTION"))
        || retorno.contains(QLatin1String("REJEICAO"), Qt::CaseInsensitive)
        || retorno.contains(QStringLiteral("Rejeição"), Qt::CaseInsensitive);
    if (!recusado && retorno.contains(QLatin1String("|102|")))
        return;
    throw Exception(depoisDe(depoisDe(retorno, QLatin1Char(',')), QLatin1Char(',')));
}

TRetornoInutilizacao lerRetornoInutilizacaoNFe(const QString &retorno)
{
    const TPartes p = protocoloEResto(retorno);
    return {p.protocolo, p.temBranco ? depoisDe(p.resto, QLatin1Char(',')) : p.resto};
}

bool inutilizacaoJaRegistrada(const QString &retorno)
{
    const QStringList campos = retorno.split(QRegularExpression(QStringLiteral("[|,]")));
    const QString status = campos.value(1).trimmed();
    return !retorno.contains(QLatin1String("EXCEPTION")) && status == QLatin1String("563");
}

// The range is already among the recorded ones of its owner (`dono` of column `coluna`); the
// table and column are this unit's own names.
bool faixaGravada(const char *tabela, const char *coluna, qint64 dono, const QString &serie, const QString &inicial,
                  const QString &final_)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = :DONO AND SERIE = :SERIE AND NUMERO_INICIAL = :INICIAL "
                                 "AND NUMERO_FINAL = :FINAL")
                      .arg(QLatin1String(tabela), QLatin1String(coluna)));
    q.ParamByName(QStringLiteral("DONO"))->SetAsLargeInt(dono);
    q.ParamByName(QStringLiteral("SERIE"))->SetAsString(serie);
    q.ParamByName(QStringLiteral("INICIAL"))->SetAsLargeInt(inicial.toLongLong());
    q.ParamByName(QStringLiteral("FINAL"))->SetAsLargeInt(final_.toLongLong());
    q.Open();
    return q.Fields[0]->AsInteger() > 0;
}

TRetornoInutilizacao resultadoInutilizacao(const TRespostaInutilizacao &resposta, const std::function<bool()> &jaGravada,
                                           TRetornoInutilizacao (*le)(const QString &))
{
    if (!inutilizacaoJaRegistrada(resposta.texto)) {
        validaRetornoInutilizacaoEDoc(resposta.texto);
        return le(resposta.texto);
    }
    if (jaGravada())
        throw Exception(QStringLiteral("A faixa já está inutilizada e registrada."));
    // A first answer 563: a request for this range was made before, not by this one; the
    // authority's refusal is shown as it came.
    if (!resposta.repetida)
        validaRetornoInutilizacaoEDoc(resposta.texto);
    return {kProtocoloNaoRecebido, QStringLiteral("A faixa já está inutilizada no serviço (o protocolo não foi recebido).")};
}

TRespostaInutilizacao respostaInutilizacao(const std::function<QString()> &envia)
{
    try {
        return {envia(), false};
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &perdida) {
        // The request may have reached the authority: asked again, it tells whether the range is
        // voided (a range voided twice is answered as already requested).
        try {
            return {envia(), true};
        } catch (const Exception &) {
            throw Exception(perdida.Message()
                            + QStringLiteral("\rNão foi possível confirmar no serviço se a faixa foi inutilizada: tente de novo."));
        }
    }
}

TRetornoInutilizacao lerRetornoInutilizacaoCTe(const QString &retorno)
{
    const TPartes p = protocoloEResto(retorno);
    if (!p.temBranco)
        return {p.protocolo, p.resto};
    // The status word that follows the protocol is dropped.
    const int branco = p.resto.indexOf(QLatin1Char(' '));
    return {p.protocolo, branco < 0 ? QString() : p.resto.mid(branco + 1)};
}

void inutilizarFacade(TF_eDoc &console)
{
    if (console.abaMDFeAtiva()) {
        MessageDlg(QStringLiteral("Falta Desenvolver!"), mtWarning, {mbOK});
        return;
    }
    if (console.abaCTeAtiva()) {
        // Voiding CT-e numbers is manifesting CT-e: only a user allowed to do it.
        VerificaPermissaoCTe();
        auto *f = CreateForm<TF_Inutilizacao_CTe>(&console);
        struct Libera {
            TF_Inutilizacao_CTe *f;
            ~Libera() { f->Free(); }
        } libera{f};
        f->ShowModal();
        return;
    }
    auto *f = CreateForm<TF_Inutilizacao_eDoc>(&console);
    struct Libera {
        TF_Inutilizacao_eDoc *f;
        ~Libera() { f->Free(); }
    } libera{f};
    f->setarTipoInutilizacao(console.abaNFSeAtiva() ? 1 : 0);
    f->ShowModal();
}

}  // namespace edoc

// ---- NF-e and NFS-e ---------------------------------------------------------------------------

TF_Inutilizacao_eDoc::TF_Inutilizacao_eDoc(QObject *AOwner) : TF_DetailGrid5(AOwner)
{
    SetName(QStringLiteral("F_Inutilizacao_eDoc"));
    SetCaption(QStringLiteral("Inutilização"));
    B_Grava->SetCaption(QStringLiteral("&Inutilizar"));
    B_Grava->SetHint(QStringLiteral("Inutiliza faixa de numeração"));
    B_Novo->SetVisible(false);

    Q_inutilizacaoEdoc = new TQuery(QStringLiteral("Q_inutilizacaoEdoc"));
    Q_inutilizacaoEdoc->SQL.SetText(QStringLiteral(
        "SELECT NUMERO_INICIAL, NUMERO_FINAL, SUBSTR(MOTIVO, 1, 60) AS MOTIVO, SERIE, DATA_CRIACAO, NUMERO_PROTOCOLO,\n"
        "       USUARIO_CRIACAO, ID_INUTILIZACAO_NFE, CODIGO_EMPRESA, INDICADOR_OPERACAO\n"
        "  FROM ERP_MAT.INUTILIZACAO_NFE WHERE ID_INUTILIZACAO_NFE = :ID_INUTILIZACAO_NFE"));
    upd_inutilizacaoEdoc = new TUpdateSQL;
    upd_inutilizacaoEdoc->InsertSQL.SetText(QStringLiteral(
        "INSERT INTO ERP_MAT.INUTILIZACAO_NFE (ID_INUTILIZACAO_NFE, SERIE, NUMERO_INICIAL, NUMERO_FINAL, DATA_CRIACAO,\n"
        "       USUARIO_CRIACAO, MOTIVO, CODIGO_EMPRESA, NUMERO_PROTOCOLO, INDICADOR_OPERACAO)\n"
        "VALUES (:ID_INUTILIZACAO_NFE, :SERIE, :NUMERO_INICIAL, :NUMERO_FINAL, LOCALTIMESTAMP(0), TRIM(UPPER(SESSION_USER)),\n"
        "        :MOTIVO, :CODIGO_EMPRESA, :NUMERO_PROTOCOLO, :INDICADOR_OPERACAO)"));
    Q_inutilizacaoEdoc->SetCachedUpdates(true);
    Q_inutilizacaoEdoc->SetUpdateObject(upd_inutilizacaoEdoc);
    Q_inutilizacaoEdoc->AfterInsert = [this](TDataSet *d) {
        d->FieldByName(QStringLiteral("ID_INUTILIZACAO_NFE"))->SetAsLargeInt(ProximoSequencial(QStringLiteral("erp_mat.sq_inutilizacao_nfe")));
        d->FieldByName(QStringLiteral("INDICADOR_OPERACAO"))->SetAsInteger(cmbOperacao->ItemIndex());
    };
    Q_Inutilizacoes = new TQuery(QStringLiteral("Q_Inutilizacoes"));
    Q_Inutilizacoes->SQL.SetText(QStringLiteral(
        "SELECT I.*, SUBSTR(I.MOTIVO, 1, 250) AS MOTIVO_FORMATADO FROM ERP_MAT.INUTILIZACAO_NFE I\n"
        " WHERE I.NUMERO_PROTOCOLO IS NOT NULL AND I.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
        "   AND (:NOTA_SERVICO_ELETRONICA = 0\n"
        "        OR I.SERIE = (SELECT P.SERIE_NFSE FROM ERP_VEN.PARAMETROS P WHERE P.CODIGO_EMPRESA = I.CODIGO_EMPRESA))\n"
        " ORDER BY I.DATA_CRIACAO DESC, I.ID_INUTILIZACAO_NFE DESC"));
    DS_inutilizacaoEdoc = new TDataSource(Q_inutilizacaoEdoc);
    DS_Inutilizacoes = new TDataSource(Q_Inutilizacoes);
    MainTable = Q_inutilizacaoEdoc;

    auto *painel = new QWidget(this);
    auto *f = new QFormLayout(painel);
    DBEdit1 = edoc::campo(painel, f, DS_inutilizacaoEdoc, "DBEdit1", "SERIE", QStringLiteral("Série"));
    DBEdit2 = edoc::campo(painel, f, DS_inutilizacaoEdoc, "DBEdit2", "NUMERO_INICIAL", QStringLiteral("Faixa Inicial"));
    DBEdit3 = edoc::campo(painel, f, DS_inutilizacaoEdoc, "DBEdit3", "NUMERO_FINAL", QStringLiteral("Faixa Final"));
    DBEdit4 = edoc::campo(painel, f, DS_inutilizacaoEdoc, "DBEdit4", "MOTIVO", QStringLiteral("Motivo"));
    DBEdit4->SetMaxLength(60);
    cmbOperacao = new TComboBox(painel, QStringLiteral("cmbOperacao"));
    cmbOperacao->SetStyle(csDropDownList);
    cmbOperacao->Items->Add(QStringLiteral("0 - Entrada"));
    cmbOperacao->Items->Add(QStringLiteral("1 - Saída"));
    cmbOperacao->SetItemIndex(1);
    cmbOperacao->setFocusPolicy(Qt::ClickFocus);  // chosen with the mouse only
    f->addRow(QStringLiteral("Operação"), cmbOperacao);
    ClientLayout()->addWidget(painel);
    cxGridInutilizacoes = edoc::gradeInutilizacoes(this, DS_Inutilizacoes, true);
    ClientLayout()->addWidget(cxGridInutilizacoes, 1);
    FirstTabField = DBEdit1;
    resize(760, 480);
}

TF_Inutilizacao_eDoc::~TF_Inutilizacao_eDoc()
{
    delete DS_inutilizacaoEdoc;
    delete DS_Inutilizacoes;
    delete Q_inutilizacaoEdoc;
    delete Q_Inutilizacoes;
    delete upd_inutilizacaoEdoc;
}

void TF_Inutilizacao_eDoc::setarTipoInutilizacao(double pnota_servico_eletronica) { m_tipo = int(pnota_servico_eletronica); }

void TF_Inutilizacao_eDoc::FormShow(TObject *Sender)
{
    TF_DetailGrid5::FormShow(Sender);
    Q_Inutilizacoes->Close();
    Q_Inutilizacoes->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsLargeInt(EmpresaAtual().toLongLong());
    Q_Inutilizacoes->ParamByName(QStringLiteral("NOTA_SERVICO_ELETRONICA"))->SetAsInteger(m_tipo);
    Q_Inutilizacoes->Open();
    Q_inutilizacaoEdoc->Close();
    Q_inutilizacaoEdoc->Open();
    if (DBEdit1->CanFocus())
        DBEdit1->SetFocus();
}

void TF_Inutilizacao_eDoc::FormClose(TObject *Sender, TCloseAction &Action)
{
    // A range not voided at the service is never stored: the pending row is dropped.
    if (Q_inutilizacaoEdoc->Active()) {
        Q_inutilizacaoEdoc->Cancel();
        Q_inutilizacaoEdoc->CancelUpdates();
    }
    TF_DetailGrid5::FormClose(Sender, Action);
}

void TF_Inutilizacao_eDoc::B_GravaClick(TObject *)
{
    ExecutaOnExit();
    if (MessageDlg(QStringLiteral("Deseja realmente Inutilizar essa faixa de numeração?"), mtConfirmation, {mbYes, mbNo}) == mrYes)
        inutiliza();
}

void TF_Inutilizacao_eDoc::inutiliza()
{
    TQuery *q = Q_inutilizacaoEdoc;
    edoc::validaFaixa(q, DBEdit4, false);
    try {
        q->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsLargeInt(EmpresaAtual().toLongLong());
        enviarInutilizacao(q->FieldByName(QStringLiteral("NUMERO_INICIAL"))->AsString(),
                           q->FieldByName(QStringLiteral("NUMERO_FINAL"))->AsString(), EmpresaAtual().toDouble(),
                           q->FieldByName(QStringLiteral("SERIE"))->AsString(), DBEdit4->Text());
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &e) {
        throw Exception(QStringLiteral("Problemas ao Inutilizar numeração!\r") + e.Message());
    }
}

void TF_Inutilizacao_eDoc::enviarInutilizacao(const QString &numero_inicial, const QString &numero_final, double codigo_empresa,
                                              const QString &serie, const QString &motivo)
{
    try {
        edoc::TClienteEDoc servico;
        const edoc::TParametrosEDoc p = edoc::LerParametrosEDoc(qint64(codigo_empresa));
        servico.Configura(p);
        const QStringList pares = {
            QStringLiteral("Grupo=") + CodificaURL(p.grupo), QStringLiteral("CNPJ=") + CodificaURL(servico.cnpj()),
            QStringLiteral("Ano=") + edoc::anoServidor(), QStringLiteral("Serie=") + CodificaURL(serie),
            QStringLiteral("NFIni=") + CodificaURL(numero_inicial), QStringLiteral("NFFin=") + CodificaURL(numero_final),
            QStringLiteral("Justificativa=") + CodificaURL(motivo)};
        const edoc::TRespostaInutilizacao resposta = edoc::respostaInutilizacao([&] {
            return servico.Post(
                m_tipo == 1 ? QStringLiteral("/DizadazAVODoz/nfse/inutiliza") : QStringLiteral("/DizadazAVODoz/nfe/inutiliza"), pares);
        });
        const edoc::TRetornoInutilizacao r = edoc::resultadoInutilizacao(
            resposta,
            [&] {
                return edoc::faixaGravada("ERP_MAT.INUTILIZACAO_NFE", "CODIGO_EMPRESA", qint64(codigo_empresa), serie,
                                          numero_inicial, numero_final);
            },
            edoc::lerRetornoInutilizacaoNFe);
        m_protocolo = r.protocolo;
        m_retorno = r.texto;
        Q_inutilizacaoEdoc->FieldByName(QStringLiteral("NUMERO_PROTOCOLO"))->SetAsString(m_protocolo);
        edoc::gravaFaixa(Q_inutilizacaoEdoc);
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &e) {
        MessageDlg(QStringLiteral("Problemas ao inutilizar faixa de numeração!\r") + e.Message(), mtError, {mbOK});
        Abort();
    }
    MessageDlg(m_retorno, mtInformation, {mbOK});
    Q_Inutilizacoes->Close();
    Q_Inutilizacoes->Open();
    Q_inutilizacaoEdoc->Close();
    Q_inutilizacaoEdoc->Open();
}

// ---- CT-e -------------------------------------------------------------------------------------

TF_Inutilizacao_CTe::TF_Inutilizacao_CTe(QObject *AOwner) : TF_DetailGrid5(AOwner)
{
    SetName(QStringLiteral("F_Inutilizacao_CTe"));
    SetCaption(QStringLiteral("Inutilização CTe"));
    B_Grava->SetCaption(QStringLiteral("&Inutilizar"));
    B_Grava->SetHint(QStringLiteral("Inutiliza faixa de numeração"));
    B_Novo->SetVisible(false);

    Q_inutilizacaoCTe = new TQuery(QStringLiteral("Q_inutilizacaoCTe"));
    Q_inutilizacaoCTe->SQL.SetText(QStringLiteral(R"SQL(
SELECT I.NUMERO_INICIAL, I.NUMERO_FINAL, SUBSTR(I.MOTIVO, 1, 60) AS MOTIVO, I.SERIE, I.DATA_CRIACAO, I.NUMERO_PROTOCOLO,
       I.USUARIO_CRIACAO, I.ID_CTE_INUTILIZACAO, I.CODIGO_EMPRESA, E.RAZAO_SOCIAL, I.ID_ENTIDADE_EMIT, N.NOME,
       ERP.SO_NUMERO(N.CPF_CNPJ) AS CNPJ
  FROM ERP_FIS.CTE_INUTILIZACAO I
  LEFT JOIN ERP_FIS.EMPRESA E ON E.CODIGO_EMPRESA = I.CODIGO_EMPRESA
  LEFT JOIN ERP_VEN.ENTIDADE N ON N.ID_ENTIDADE = I.ID_ENTIDADE_EMIT
 WHERE I.ID_CTE_INUTILIZACAO = :ID_CTE_INUTILIZACAO)SQL"));
    upd_inutilizacaoCTe = new TUpdateSQL;
    upd_inutilizacaoCTe->InsertSQL.SetText(QStringLiteral(
        "INSERT INTO ERP_FIS.CTE_INUTILIZACAO (ID_CTE_INUTILIZACAO, SERIE, NUMERO_INICIAL, NUMERO_FINAL, DATA_CRIACAO,\n"
        "       USUARIO_CRIACAO, MOTIVO, CODIGO_EMPRESA, NUMERO_PROTOCOLO, ID_ENTIDADE_EMIT)\n"
        "VALUES (:ID_CTE_INUTILIZACAO, :SERIE, :NUMERO_INICIAL, :NUMERO_FINAL, LOCALTIMESTAMP(0), TRIM(UPPER(SESSION_USER)),\n"
        "        :MOTIVO, :CODIGO_EMPRESA, :NUMERO_PROTOCOLO, :ID_ENTIDADE_EMIT)"));
    Q_inutilizacaoCTe->SetCachedUpdates(true);
    Q_inutilizacaoCTe->SetUpdateObject(upd_inutilizacaoCTe);
    Q_inutilizacaoCTe->AfterInsert = [](TDataSet *d) {
        d->FieldByName(QStringLiteral("ID_CTE_INUTILIZACAO"))->SetAsLargeInt(ProximoSequencial(QStringLiteral("erp_fis.sq_cte_inutilizacao")));
    };
    // A carrier without a company of its own: its ranges are stored without a company.
    Q_inutilizacaoCTe->BeforePost = [this](TDataSet *d) {
        if (m_emitenteDefault == 0)
            d->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Clear();
    };
    Q_Inutilizacoes = new TQuery(QStringLiteral("Q_Inutilizacoes"));
    Q_Inutilizacoes->SQL.SetText(QStringLiteral(
        "SELECT I.*, SUBSTR(I.MOTIVO, 1, 250) AS MOTIVO_FORMATADO FROM ERP_FIS.CTE_INUTILIZACAO I\n"
        " WHERE I.NUMERO_PROTOCOLO IS NOT NULL AND I.ID_ENTIDADE_EMIT = :ID_ENTIDADE_EMIT\n"
        " ORDER BY I.DATA_CRIACAO DESC, I.ID_CTE_INUTILIZACAO DESC"));
    DS_inutilizacaoCTe = new TDataSource(Q_inutilizacaoCTe);
    DS_Inutilizacoes = new TDataSource(Q_Inutilizacoes);
    MainTable = Q_inutilizacaoCTe;

    auto *painel = new QWidget(this);
    auto *f = new QFormLayout(painel);
    DBLookupComboBox1 = new TComboBox(painel, QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->SetStyle(csDropDownList);
    f->addRow(QStringLiteral("Empresa"), DBLookupComboBox1);
    auto *linha = new QHBoxLayout;
    edtEmitente = new TEdit(painel, QStringLiteral("edtEmitente"));
    edtEmitente->setMaximumWidth(90);
    sbEmitente = new TSpeedButton(painel, QStringLiteral("sbEmitente"), QStringLiteral("..."));
    lblEmitente = new TLabel(painel, QStringLiteral("lblEmitente"), QString());
    linha->addWidget(edtEmitente);
    linha->addWidget(sbEmitente);
    linha->addWidget(lblEmitente, 1);
    f->addRow(QStringLiteral("Emitente"), linha);
    DBEdit1 = edoc::campo(painel, f, DS_inutilizacaoCTe, "DBEdit1", "SERIE", QStringLiteral("Série"));
    DBEdit2 = edoc::campo(painel, f, DS_inutilizacaoCTe, "DBEdit2", "NUMERO_INICIAL", QStringLiteral("Faixa Inicial"));
    DBEdit3 = edoc::campo(painel, f, DS_inutilizacaoCTe, "DBEdit3", "NUMERO_FINAL", QStringLiteral("Faixa Final"));
    DBEdit4 = edoc::campo(painel, f, DS_inutilizacaoCTe, "DBEdit4", "MOTIVO", QStringLiteral("Motivo"));
    DBEdit4->SetMaxLength(60);
    ClientLayout()->addWidget(painel);
    cxGridInutilizacoes = edoc::gradeInutilizacoes(this, DS_Inutilizacoes, false);
    ClientLayout()->addWidget(cxGridInutilizacoes, 1);
    FirstTabField = DBEdit1;
    resize(760, 520);

    edtEmitente->OnExit = [this](TObject *) { edtEmitenteExit(); };
    edtEmitente->OnKeyDown = [this](TObject *, WORD &Key, TShiftState) {
        if (Key == 114)  // F3
            sbEmitenteClick();
    };
    sbEmitente->OnClick = [this](TObject *) { sbEmitenteClick(); };
    DBLookupComboBox1->OnSelect = [this](TObject *) { DBLookupComboBox1CloseUp(); };
}

TF_Inutilizacao_CTe::~TF_Inutilizacao_CTe()
{
    delete DS_inutilizacaoCTe;
    delete DS_Inutilizacoes;
    delete Q_inutilizacaoCTe;
    delete Q_Inutilizacoes;
    delete upd_inutilizacaoCTe;
}

qint64 TF_Inutilizacao_CTe::empresaEscolhida() const
{
    const int i = DBLookupComboBox1->ItemIndex();
    return i >= 0 && i < m_empresas.size() ? m_empresas.at(i) : 0;
}

void TF_Inutilizacao_CTe::FormShow(TObject *Sender)
{
    TF_DetailGrid5::FormShow(Sender);
    Q_inutilizacaoCTe->Close();
    Q_inutilizacaoCTe->Open();
    TQuery empresas;
    empresas.SQL.SetText(QStringLiteral(
        "SELECT E.CODIGO_EMPRESA, '(' || ERP.CODIGO_EMPRESA_TEXTO(E.CODIGO_EMPRESA) || ') ' || E.RAZAO_SOCIAL AS RAZAO\n"
        "  FROM ERP_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM ERP.EMPRESAS_PERMITIDAS)\n"
        " ORDER BY 2"));
    empresas.Open();
    DBLookupComboBox1->Items->Clear();
    m_empresas.clear();
    for (; !empresas.Eof(); empresas.Next()) {
        m_empresas << empresas.Fields[0]->AsLargeInt();
        DBLookupComboBox1->Items->Add(empresas.Fields[1]->AsString());
    }
    DBLookupComboBox1->SetItemIndex(int(m_empresas.indexOf(EmpresaAtual().toLongLong())));
    Q_inutilizacaoCTe->Edit();  // the empty query: a new row
    setarEmitenteDefault();
}

void TF_Inutilizacao_CTe::FormClose(TObject *Sender, TCloseAction &Action)
{
    if (Q_inutilizacaoCTe->Active()) {
        Q_inutilizacaoCTe->Cancel();
        Q_inutilizacaoCTe->CancelUpdates();
    }
    TF_DetailGrid5::FormClose(Sender, Action);
}

void TF_Inutilizacao_CTe::setarEmitenteDefault()
{
    m_emitenteDefault = 0;
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT N.ID_ENTIDADE, N.CODIGO_ENTIDADE FROM ERP_FIS.EMPRESA E\n"
        "  JOIN ERP_VEN.ENTIDADE N ON ERP.SO_NUMERO(N.CPF_CNPJ) = ERP.SO_NUMERO(E.CNPJ)\n"
        " WHERE E.CODIGO_EMPRESA = :EMPRESA\n"
        "   AND EXISTS (SELECT 1 FROM ERP_VEN.TRANSPORTADORA T WHERE T.ID_ENTIDADE = N.ID_ENTIDADE\n"
        "                 AND T.GERAR_CONHECIMENTO_TRANSPORTE = 1)\n"
        " ORDER BY N.ID_ENTIDADE LIMIT 1"));
    q.ParamByName(QStringLiteral("EMPRESA"))->SetAsLargeInt(empresaEscolhida());
    q.Open();
    if (q.IsEmpty())
        return;
    if (Q_inutilizacaoCTe->State() == dsBrowse)
        Q_inutilizacaoCTe->Edit();
    Q_inutilizacaoCTe->FieldByName(QStringLiteral("ID_ENTIDADE_EMIT"))->SetAsLargeInt(q.Fields[0]->AsLargeInt());
    m_emitenteDefault = q.Fields[0]->AsLargeInt();
    if (edtEmitente->Text().trimmed().toLongLong() == 0)
        edtEmitente->SetText(q.Fields[1]->AsString());
    edtEmitenteExit();
}

void TF_Inutilizacao_CTe::edtEmitenteExit()
{
    const qint64 codigo = edtEmitente->Text().trimmed().toLongLong();
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT N.ID_ENTIDADE, N.NOME FROM ERP_VEN.ENTIDADE N\n"
        " WHERE N.CODIGO_ENTIDADE = :CODIGO\n"
        "   AND EXISTS (SELECT 1 FROM ERP_VEN.TRANSPORTADORA T WHERE T.ID_ENTIDADE = N.ID_ENTIDADE\n"
        "                 AND T.GERAR_CONHECIMENTO_TRANSPORTE = 1)\n"
        " ORDER BY N.ID_ENTIDADE LIMIT 1"));
    q.ParamByName(QStringLiteral("CODIGO"))->SetAsLargeInt(codigo);
    q.Open();
    if (codigo != 0)
        lblEmitente->SetCaption(q.IsEmpty() ? QString() : q.Fields[1]->AsString());
    if (Q_inutilizacaoCTe->State() == dsBrowse)
        Q_inutilizacaoCTe->Edit();
    TField *emitente = Q_inutilizacaoCTe->FieldByName(QStringLiteral("ID_ENTIDADE_EMIT"));
    if (q.IsEmpty())
        emitente->Clear();
    else
        emitente->SetAsLargeInt(q.Fields[0]->AsLargeInt());
    Q_inutilizacaoCTe->FieldByName(QStringLiteral("NOME"))->SetAsString(q.IsEmpty() ? QString() : q.Fields[1]->AsString());
    atualizaGrid();
}

void TF_Inutilizacao_CTe::sbEmitenteClick()
{
    if (edtEmitente->CanFocus())
        edtEmitente->SetFocus();
    if (!F_PesquisaGlobal5)
        F_PesquisaGlobal5 = CreateForm<TF_PesquisaGlobal5>(Application);
    const QVariant id = F_PesquisaGlobal5->Open(QStringLiteral(
        "SELECT N.CODIGO_ENTIDADE AS \"Emitente\", N.NOME AS \"Razão Social\", N.ID_ENTIDADE\n"
        "  FROM ERP_VEN.ENTIDADE N\n"
        " WHERE EXISTS (SELECT 1 FROM ERP_VEN.TRANSPORTADORA T WHERE T.ID_ENTIDADE = N.ID_ENTIDADE\n"
        "                 AND T.GERAR_CONHECIMENTO_TRANSPORTE = 1)"),
        3, 2, 0, pgWordSearch, QStringLiteral("Razão Social"));
    if (!id.isNull()) {
        TQuery q;
        q.SQL.SetText(QStringLiteral("SELECT CODIGO_ENTIDADE FROM ERP_VEN.ENTIDADE WHERE ID_ENTIDADE = :ID"));
        q.ParamByName(QStringLiteral("ID"))->SetAsLargeInt(id.toLongLong());
        q.Open();
        if (Q_inutilizacaoCTe->State() == dsBrowse)
            Q_inutilizacaoCTe->Edit();
        Q_inutilizacaoCTe->FieldByName(QStringLiteral("ID_ENTIDADE_EMIT"))->SetAsLargeInt(id.toLongLong());
        edtEmitente->SetText(q.IsEmpty() ? QString() : q.Fields[0]->AsString());
    }
    edtEmitenteExit();
}

void TF_Inutilizacao_CTe::DBLookupComboBox1CloseUp()
{
    atualizaGrid();
    setarEmitenteDefault();
}

void TF_Inutilizacao_CTe::atualizaGrid()
{
    Q_Inutilizacoes->Close();
    TField *emitente = Q_inutilizacaoCTe->FieldByName(QStringLiteral("ID_ENTIDADE_EMIT"));
    if (emitente->IsNull())
        Q_Inutilizacoes->ParamByName(QStringLiteral("ID_ENTIDADE_EMIT"))->Clear();
    else
        Q_Inutilizacoes->ParamByName(QStringLiteral("ID_ENTIDADE_EMIT"))->SetAsLargeInt(emitente->AsLargeInt());
    Q_Inutilizacoes->Open();
}

void TF_Inutilizacao_CTe::B_GravaClick(TObject *)
{
    ExecutaOnExit();
    if (MessageDlg(QStringLiteral("Deseja realmente Inutilizar essa faixa de numeração?"), mtConfirmation, {mbYes, mbNo}) == mrYes)
        inutiliza();
}

void TF_Inutilizacao_CTe::inutiliza()
{
    TQuery *q = Q_inutilizacaoCTe;
    edoc::validaFaixa(q, DBEdit4, true);
    try {
        q->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsLargeInt(empresaEscolhida());
        enviarInutilizacao(q->FieldByName(QStringLiteral("NUMERO_INICIAL"))->AsString(),
                           q->FieldByName(QStringLiteral("NUMERO_FINAL"))->AsString(), double(empresaEscolhida()),
                           q->FieldByName(QStringLiteral("SERIE"))->AsString(), DBEdit4->Text());
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &e) {
        throw Exception(QStringLiteral("Problemas ao Inutilizar numeração!\r") + e.Message());
    }
}

void TF_Inutilizacao_CTe::enviarInutilizacao(const QString &numero_inicial, const QString &numero_final, double codigo_empresa,
                                             const QString &serie, const QString &motivo)
{
    const qint64 empresa = qint64(codigo_empresa);
    const qint64 emitente = Q_inutilizacaoCTe->FieldByName(QStringLiteral("ID_ENTIDADE_EMIT"))->AsLargeInt();
    try {
        TQuery p;
        p.SQL.SetText(QStringLiteral(
            "SELECT P.EDOC_USUARIO, P.EDOC_HOST, P.EDOC_PORTA, P.EDOC_GRUPO, P.EDOC_SENHA, P.EDOC_DELIMITADOR,\n"
            "       ERP.SO_NUMERO(N.CPF_CNPJ) AS CNPJ\n"
            "  FROM ERP_NFE.PARAMETROS P\n"
            "  JOIN ERP_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA\n"
            "  JOIN ERP_VEN.ENTIDADE N ON N.ID_ENTIDADE = :ID_ENTIDADE\n"
            " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"));
        p.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsLargeInt(empresa);
        p.ParamByName(QStringLiteral("ID_ENTIDADE"))->SetAsLargeInt(emitente);
        p.Open();
        if (p.IsEmpty()) {
            MessageDlg(QStringLiteral("Parâmetros não cadastrados para empresa %1! Por Favor verifique!").arg(empresa), mtError, {mbOK});
            Abort();
        }
        edoc::TParametrosEDoc parametros;
        parametros.host = p.FieldByName(QStringLiteral("EDOC_HOST"))->AsString();
        parametros.porta = p.FieldByName(QStringLiteral("EDOC_PORTA"))->AsString();
        parametros.grupo = p.FieldByName(QStringLiteral("EDOC_GRUPO"))->AsString();
        parametros.usuario = p.FieldByName(QStringLiteral("EDOC_USUARIO"))->AsString();
        parametros.senha = p.FieldByName(QStringLiteral("EDOC_SENHA"))->AsString();
        parametros.delimitador = p.FieldByName(QStringLiteral("EDOC_DELIMITADOR"))->AsString();
        if (parametros.delimitador.isEmpty())
            parametros.delimitador = QStringLiteral("|");  // not used by the voiding answer
        parametros.cnpj = p.FieldByName(QStringLiteral("CNPJ"))->AsString();
        edoc::TClienteEDoc servico;
        servico.Configura(parametros);
        const QList<QPair<QString, QString>> campos = {
            {QStringLiteral("Ano"), edoc::anoServidor()}, {QStringLiteral("cnpj"), parametros.cnpj},
            {QStringLiteral("Serie"), serie}, {QStringLiteral("CTIni"), numero_inicial},
            {QStringLiteral("CTFin"), numero_final}, {QStringLiteral("Justificativa"), motivo}};
        QStringList pares;
        QString arquivo;
        for (const auto &[nome, valor] : campos) {
            pares << nome + QLatin1Char('=') + CodificaURL(valor);
            arquivo += nome + QLatin1Char('=') + valor + QStringLiteral("\r\n");
        }
        pares << QStringLiteral("arquivo=") + CodificaURL(arquivo);
        const edoc::TRespostaInutilizacao resposta =
            edoc::respostaInutilizacao([&] { return servico.Post(QStringLiteral("/DizadazAVODoz/cte/inutiliza"), pares); });
        const edoc::TRetornoInutilizacao r = edoc::resultadoInutilizacao(
            resposta,
            [&] {
                return edoc::faixaGravada("ERP_FIS.CTE_INUTILIZACAO", "ID_ENTIDADE_EMIT", emitente, serie, numero_inicial,
                                          numero_final);
            },
            edoc::lerRetornoInutilizacaoCTe);
        m_protocolo = r.protocolo;
        m_retorno = r.texto;
        Q_inutilizacaoCTe->FieldByName(QStringLiteral("NUMERO_PROTOCOLO"))->SetAsString(m_protocolo);
        edoc::gravaFaixa(Q_inutilizacaoCTe);
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &e) {
        MessageDlg(QStringLiteral("Problemas ao inutilizar faixa de numeração!\r") + e.Message(), mtError, {mbOK});
        Abort();
    }
    MessageDlg(m_retorno, mtInformation, {mbOK});
    // A new empty row takes the voided one's place; the list shows the new range first.
    Q_inutilizacaoCTe->Close();
    Q_inutilizacaoCTe->Open();
    Q_inutilizacaoCTe->Edit();
    Q_Inutilizacoes->Close();
    Q_Inutilizacoes->ParamByName(QStringLiteral("ID_ENTIDADE_EMIT"))->SetAsLargeInt(emitente);
    Q_Inutilizacoes->Open();
}
