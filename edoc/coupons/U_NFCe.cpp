// The coupon interface's set-up, log, answer reading, sending, coupon states and the operations
// after the first send (query, resolve, re-send, cancellation, voiding, e-mail, XML recovery).
#include "U_NFCe.h"
#include "U_NFCe_p.h"
#include "U_SAT.h"

#include "CodificaURL.h"
#include "DateTime.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "StdCtrls.h"
#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"
#include "U_ERP_Arquivos.h"
#include "U_TX2.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>

namespace edoc {

namespace {

const QString kTracos = QStringLiteral("----------------------------------------");
// The order is a contract with interpretarRetornoNFCe, which reads the first twelve fields by
// position. The XML stays last because it is taken as the whole remainder, so a delimiter inside
// it does no harm.
const QString kCampos = QStringLiteral(
    "nprotenvio,chave,cstat,xmotivo,situacao,envemail,email,dtCancelamento,dtAutorizacao,nnf,serie,nprotcanc,xmldestinatario");

// Removes any mix of trailing CR and LF: "abc\r\n\n" becomes "abc". Breaks inside the text stay.
QString SemFimDeLinha(QString texto)
{
    while (texto.endsWith(QLatin1Char('\n')) || texto.endsWith(QLatin1Char('\r')))
        texto.chop(1);
    return texto;
}

}  // namespace

// The part of the service address for the document type. Every type other than teNFCE gets "nfe".
QString CaminhoCupom(TTipoEnvioNFCe tipo)
{
    return tipo == TTipoEnvioNFCe::teNFCE ? QStringLiteral("nfce") : QStringLiteral("nfe");
}

// Works in two stages: the service's word gives a letter, then the reason text may overrule it
// with "P". For example "REJEITADA" alone gives "D", but with a reason containing "Duplicidade" it
// gives "P", so tratarRetornoNFCe keeps the coupon in processing instead of discarding it at the
// service.
QString MapeiaSituacaoCupom(const QString &situacaoServico, const QString &descricaoRetorno)
{
    const QString s = situacaoServico.toUpper();
    // Words without a letter of their own, such as "ENVIADA" or "REGISTRADA", pass through as they
    // came; tratarRetornoNFCe and ResolverNFCe compare with them.
    QString letra = situacaoServico;
    if (s == QLatin1String("AUTORIZADA"))
        letra = QStringLiteral("A");
    else if (s == QLatin1String("CANCELADA"))
        letra = QStringLiteral("C");
    else if (s == QLatin1String("DENEGADA"))
        letra = QStringLiteral("G");
    else if (s == QLatin1String("REJEITADA") || s == QLatin1String("INUTILIZADA"))
        letra = QStringLiteral("D");
    // Reasons that mean the service or the tax authority still has the coupon.
    const QString motivo = descricaoRetorno.toUpper();
    // The phrases must be written in upper case, as they are searched in the upper-cased reason.
    // The accented and unaccented forms are separate entries because toUpper keeps accents.
    static const QStringList pendentes = {
        QStringLiteral("INDEVIDO"), QStringLiteral("EXISTE NFE JA AUTORIZADO"), QStringLiteral("LOTE EM PROCESSAMENTO"),
        QStringLiteral("DUPLICIDADE"), QStringLiteral("INVALIDCONTENTTYPE"), QStringLiteral("OPERATION TIMED OUT"),
        QStringLiteral("NAO CONSTA NA BASE DE DADOS DA SEFAZ"), QStringLiteral("NÃO CONSTA NA BASE DE DADOS DA SEFAZ"),
        QStringLiteral("ENVIADA"), QStringLiteral("ENVIADO")};
    for (const QString &frase : pendentes)
        if (motivo.contains(frase))
            return QStringLiteral("P");
    // A reason holding "null" tells nothing about the outcome, so only the final letters A, C and
    // G are kept. "REJEITADA" with the reason "null" goes from "D" to "P"; an empty situation
    // becomes "P" as well.
    if (motivo.contains(QLatin1String("NULL"))) {
        const QChar primeira = letra.isEmpty() ? QChar() : letra.at(0).toUpper();
        if (primeira != QLatin1Char('A') && primeira != QLatin1Char('C') && primeira != QLatin1Char('G'))
            return QStringLiteral("P");
    }
    return letra;
}

// The console becomes the QObject parent, so this object is destroyed with it at the latest. The
// two coupon queries get their SQL here once; their database is set at each opening by abreCupom,
// because ConexaoPDV can name another connection by then.
TCupomEDoc::TCupomEDoc(TF_eDoc *console) : QObject(console), m_console(console)
{
    setObjectName(QStringLiteral("CupomEDoc"));
    Q_Parametros_NFCe_DBE = new TQuery(QStringLiteral("Q_Parametros_NFCe_DBE"));
    Q_NFCe = new TQuery(QStringLiteral("Q_NFCe"));
    Q_Cancelamento_NFCe = new TQuery(QStringLiteral("Q_Cancelamento_NFCe"));
    Q_NFCe->SQL.SetText(QStringLiteral(
        "SELECT situacao, chave_acesso, numero_cupom, criacao_user, tipo_emissao_nfce, situacao_cupom_ignorado\n"
        "  FROM erp_pdv.cupom WHERE id_cupom = :P_ID_CUPOM"));
    Q_Cancelamento_NFCe->SQL.SetText(QStringLiteral(
        "SELECT cancelamento_data, situacao, cancelamento_motivo, numero_cupom, data_emissao, chave_acesso, id_cupom\n"
        "  FROM erp_pdv.cupom WHERE id_cupom = :P_ID_CUPOM"));
}

TCupomEDoc::~TCupomEDoc()
{
    // The three queries are created without a parent, so they are released here.
    delete Q_Parametros_NFCe_DBE;
    delete Q_NFCe;
    delete Q_Cancelamento_NFCe;
}

// The client is the console's own, not a copy. What setarParametrosEDocNFCe configures therefore
// also applies to the console's other operations.
TClienteEDoc &TCupomEDoc::Servico() const { return m_console->Servico(); }

// ---- set-up -------------------------------------------------------------------------------------

void TCupomEDoc::setarParametrosEDocNFCe(int empresa, TTipoConexao tipoConexao, double Sequencial_PDV,
                                         TOrigemEnvio_Log Origem_Envio_log)
{
    FtipoConexao = tipoConexao;
    TQuery *q = Q_Parametros_NFCe_DBE;
    q->Close();
    // Only this query can go to the host's connection. The coupon reads and writes in this class
    // use ConexaoPDV whatever the connection type is.
    q->SetDatabaseName(tipoConexao == TTipoConexao::tcBDE ? QStringLiteral("Data_Base") : ConexaoPDV);
    // A terminal number of 0 matches every terminal of the company, and the ordering then makes
    // the lowest number the current row, which is the one Parametro reads. A contingency form of
    // null or 0 is replaced by 9, and a missing reason by a fixed text.
    q->SQL.SetText(QStringLiteral(
        "SELECT p.edoc_usuario, p.edoc_host, p.edoc_porta, p.edoc_grupo, p.edoc_senha, p.edoc_serie_scan,\n"
        "       p.edoc_motivos_contingencia, p.edoc_delimitador, p.versao_xml_nfce, p.versao_xml,\n"
        "       erp_pdv.so_numero(e.cgc) AS cnpj, p.impressoras_edoc, d.nfce_impressora, d.forma_impressao,\n"
        "       d.serie_nota, d.contingencia_forma, pv.serie AS serie_nfe,\n"
        "       CASE WHEN coalesce(d.tipo_emissao_contingencia, 0) = 0 THEN 9 ELSE d.tipo_emissao_contingencia END\n"
        "         AS tipo_emissao_contingencia,\n"
        "       coalesce(d.contingencia_motivo, 'Contingência OFFLINE configurada automaticamente pelo sistema')\n"
        "         AS contingencia_motivo,\n"
        "       d.sequencial_pdv\n"
        "  FROM erp_pdv.parametros p\n"
        "  JOIN erp_pdv.empresa e ON e.codigo_empresa = p.codigo_empresa\n"
        "  JOIN erp_pdv.pdv d ON d.codigo_empresa = p.codigo_empresa\n"
        "   AND (CAST(:SEQUENCIAL_PDV AS integer) = 0 OR d.sequencial_pdv = CAST(:SEQUENCIAL_PDV AS integer))\n"
        "  LEFT JOIN erp_pdv.parametros_venda pv ON pv.codigo_empresa = p.codigo_empresa\n"
        " WHERE p.codigo_empresa = :CODIGO_EMPRESA\n"
        " ORDER BY d.sequencial_pdv"));
    q->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsInteger(empresa);
    q->ParamByName(QStringLiteral("SEQUENCIAL_PDV"))->SetAsInteger(int(Sequencial_PDV));
    q->Open();
    // Without a row nothing is configured: the client, the console's copies and the origin of the
    // log keep their earlier values.
    if (q->Eof())
        return;
    const auto v = [q](const char *campo) { return q->FieldByName(QLatin1String(campo))->AsString().trimmed(); };
    TParametrosEDoc p;
    p.host = v("EDOC_HOST");
    p.porta = v("EDOC_PORTA");
    p.grupo = v("EDOC_GRUPO");
    p.usuario = v("EDOC_USUARIO");
    p.senha = v("EDOC_SENHA");
    // Read without the trimming that the other fields get, because blanks may belong to the
    // delimiter.
    p.delimitador = q->FieldByName(QStringLiteral("EDOC_DELIMITADOR"))->AsString();
    p.cnpj = v("CNPJ");
    Servico().Configura(p);
    // The console's copies have to follow the client, since validarModo cuts answers with the
    // console's delimiter.
    m_console->ServerURL = Servico().ServerURL();
    m_console->delimitador = Servico().delimitador();
    fOrigemEnvioNota = Origem_Envio_log;
}

// Gives an empty text when the query is closed or has no row, so callers such as the cancellation
// and voiding requests then send an empty value instead of failing here.
QString TCupomEDoc::Parametro(const QString &campo) const
{
    if (!Q_Parametros_NFCe_DBE->Active() || Q_Parametros_NFCe_DBE->Eof())
        return {};
    return Q_Parametros_NFCe_DBE->FieldByName(campo)->AsString();
}

QString TCupomEDoc::Ambiente()
{
    // The label already filled by a status query saves a request. The answer fetched here is not
    // stored, so each call asks again as long as the label is blank.
    QString ambiente = m_console->lblAmbiente->Caption();
    if (ambiente.isEmpty())
        ambiente = ValidarStatusNFCe(Servico().Get(QStringLiteral("/DizadazAVODoz/nfce/status"))).Ambiente;
    return ambiente;
}

// ---- log ----------------------------------------------------------------------------------------

void TCupomEDoc::RegistrarLogNFCe(const QString &Ocorrencia, QTextEdit *mmFita, double idCupom, const QColor &cor)
{
    const TOrigemEnvio_Log origem = fOrigemEnvioNota;
    const bool gravar = Ocorrencia == QLatin1String("Gravar");
    // For the origins oePDV and oeThreadEnvio each message with an id is saved; for other origins
    // a save needs "Gravar".
    if ((origem == TOrigemEnvio_Log::oePDV || origem == TOrigemEnvio_Log::oeThreadEnvio || gravar) && idCupom > 0) {
        try {
            auto q = cupom::Consulta(ConexaoPDV, QStringLiteral("Q_LogCupom"), QString());
            // With a memo its whole text goes to log_operacao_venda. Without one, only this single
            // message goes to log_operacao_envio, cut to 4000 characters and replacing the message
            // before it.
            if (mmFita) {
                QString log = mmFita->toPlainText();
                // Only the manager keeps what is already stored and adds the memo after it. For
                // the other origins the memo replaces the column.
                if (origem == TOrigemEnvio_Log::oeGerenciadoreDOC) {
                    q->SQL.SetText(QStringLiteral("SELECT log_operacao_venda FROM erp_pdv.cupom WHERE id_cupom = :ID"));
                    q->ParamByName(QStringLiteral("ID"))->SetAsLargeInt(qint64(idCupom));
                    q->Open();
                    const QString anterior = q->Eof() ? QString() : q->Fields[0]->AsString();
                    q->Close();
                    if (!anterior.isEmpty())
                        log = anterior + QStringLiteral("\r\n") + log;
                }
                q->SQL.SetText(QStringLiteral("UPDATE erp_pdv.cupom SET log_operacao_venda = :LOG WHERE id_cupom = :ID"));
                q->ParamByName(QStringLiteral("LOG"))->SetAsString(log);
            } else {
                q->SQL.SetText(QStringLiteral("UPDATE erp_pdv.cupom SET log_operacao_envio = :LOG WHERE id_cupom = :ID"));
                q->ParamByName(QStringLiteral("LOG"))->SetAsString(Ocorrencia.left(4000));
            }
            q->ParamByName(QStringLiteral("ID"))->SetAsLargeInt(qint64(idCupom));
            TTransactionScope t(TDatabase::DatabaseByName(ConexaoPDV));
            q->ExecSQL();
            t.Commit();
        } catch (const EAbort &) {
            // EAbort is the silent exception. It is passed on unchanged, here and in the same
            // handlers below, because wrapping it in an Exception would turn a quiet stop into an
            // error message. Its handler must stand before the general one.
            throw;
        } catch (const Exception &e) {
            throw Exception(QStringLiteral("Ocorreu o seguinte erro ao tentar gerar o log no banco de dados: ") + e.Message());
        }
    }
    if (mmFita && !gravar) {
        // A cursor of its own on the document, so that the user's selection and position in the
        // memo are not moved.
        QTextCursor c(mmFita->document());
        c.movePosition(QTextCursor::End);
        QTextCharFormat f;
        f.setForeground(cor);
        // Black is normal weight and each other colour is bold, so results and errors stand out
        // from the progress lines.
        f.setFontWeight(cor == QColor(Qt::black) ? QFont::Normal : QFont::Bold);
        // A new block is opened only after existing text; otherwise the memo would begin with a
        // blank line.
        if (!mmFita->document()->isEmpty())
            c.insertBlock();
        c.insertText(QStringLiteral("   ") + Ocorrencia, f);
    }
}

// ---- answers ------------------------------------------------------------------------------------

QString TCupomEDoc::buscaDescricaoSituacaoNFCe(const QString &situacao) const
{
    // The wording comes from a function in the database and is limited to 100 characters.
    auto q = cupom::Consulta(ConexaoPDV, QStringLiteral("Q_DescricaoSituacao"),
                             QStringLiteral("SELECT substr(erp_pdv.descricao_situacao(:SITUACAO), 1, 100) AS descricao"));
    q->ParamByName(QStringLiteral("SITUACAO"))->SetAsString(situacao);
    q->Open();
    const QString r = q->Fields[0]->AsString();
    q->Close();
    return r;
}

// Turns one answer to the kCampos query into a TRetornoManager. The situation leaves here already
// translated by MapeiaSituacaoCupom, so callers compare letters such as "A" or "P" and only meet
// the service's own words where no letter exists for them.
TRetornoManager TCupomEDoc::interpretarRetornoNFCe(const QString &linhaRecebida, double idCupom) const
{
    // Without this the line break would stick to the last part read. retorno_completo keeps the
    // answer exactly as received.
    const QString linha = SemFimDeLinha(linhaRecebida);
    TRetornoManager r;
    r.id_documento = idCupom;
    r.retorno_completo = linhaRecebida;
    QString resto;
    // Twelve fields are split off and what remains goes to `resto`. The fixed indexes 0 to 11
    // below must match the order in kCampos.
    const QStringList c = CamposResposta(linha, Servico().delimitador(), 12, &resto);
    r.protocolo = c.at(0);
    r.chaveAcesso = c.at(1);
    // The last digit of an access key is its check digit.
    r.digitoChaveAcesso = r.chaveAcesso.right(1);
    r.codigoRetorno = c.at(2);
    r.descricaoRetorno = c.at(3);
    r.situacao = c.at(4);
    r.eMailEnviado = c.at(5);
    r.destinatariosEmail = c.at(6);
    r.dataCancelamento = c.at(7);
    r.dataAutorizacao = c.at(8);
    r.numero_documento = c.at(9);
    r.serie_documento = c.at(10);
    r.protocoloCancelamento = c.at(11);
    if (!resto.trimmed().isEmpty())
        r.xmlDestinatario = resto;
    // Done after the fields are read, because the translation needs both the situation and the
    // reason.
    r.situacao = MapeiaSituacaoCupom(r.situacao, r.descricaoRetorno);
    // The description is only for display. If it cannot be read, a warning is shown and the parsed
    // answer is still returned; an empty situation is not looked up.
    if (!r.situacao.isEmpty()) {
        try {
            r.descricaoSituacao = buscaDescricaoSituacaoNFCe(r.situacao);
        } catch (const EAbort &) {
            throw;
        } catch (const Exception &e) {
            MessageDlg(QStringLiteral("Ocorreu o seguinte erro ao buscar a situação da NFCe:") + e.Message(), mtWarning, {mbOK});
        }
    }
    return r;
}

TRetornoManager TCupomEDoc::consultarNotaPorChave(const QString &chave, double idCupom, TTipoEnvioNFCe tipo)
{
    // The view and the path from CaminhoCupom go together: TspdNFCe with "nfce", TspdNFe with
    // "nfe".
    const QString visao = tipo == TTipoEnvioNFCe::teNFCE ? QStringLiteral("TspdNFCe") : QStringLiteral("TspdNFe");
    // Sorted by handle in descending order, so that when a key has several records the latest
    // comes first and is the one that gets read.
    const QString retorno = Servico().Get(QStringLiteral("/DizadazAVODoz/") + CaminhoCupom(tipo)
                                          + QStringLiteral("/consulta?&Campos=") + kCampos + QStringLiteral("&Visao=") + visao
                                          + QStringLiteral("&Filtro=chave=") + CodificaURL(chave)
                                          + QStringLiteral("&Ordem=handle desc"));
    return interpretarRetornoNFCe(retorno, idCupom);
}

// ---- status and contingency ---------------------------------------------------------------------

namespace {

// The text after the first `marca` and `pula` characters more (empty when there is none).
QString Depois(const QString &texto, const QString &marca, int pula = 0)
{
    const int p = texto.indexOf(marca);
    return p < 0 ? QString() : texto.mid(p + marca.size() + pula);
}
// The text up to `marca`, with "|" and ";" as blanks, trimmed.
QString Trecho(const QString &texto, const QString &marca)
{
    // When the marker is absent the whole text is taken, so a shortened answer still yields its
    // last section.
    const int p = texto.indexOf(marca);
    QString t = p < 0 ? texto : texto.left(p);
    t.replace(QLatin1Char('|'), QLatin1Char(' ')).replace(QLatin1Char(';'), QLatin1Char(' '));
    return t.trimmed();
}

}  // namespace

// Reads the same kind of answer as the console's validarStatus but only fills a structure and
// touches no control, so Ambiente can use it for a single value.
TStatusNFCe TCupomEDoc::ValidarStatusNFCe(const QString &retorno)
{
    TStatusNFCe s;
    QString t = retorno;
    t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    t = Depois(t.trimmed(), QStringLiteral("AMBIENTE="));
    s.Ambiente = Trecho(t, QStringLiteral("MODOATUAL"));
    t = Depois(t, QStringLiteral("MODOATUAL="));
    // Cut in two steps: first up to "NORMAL=", then up to "SCAN=". An answer that has no "SCAN="
    // section therefore still gives a clean mode word. With "Normal|SCAN=..." the word is "Normal"
    // and Modo is 0.
    const QString modo = Trecho(t, QStringLiteral("NORMAL="));
    // The mode word ends where the contingency service's status begins.
    const QString palavra = Trecho(modo, QStringLiteral("SCAN="));
    if (palavra == QLatin1String("Normal"))
        s.Modo = 0;
    else if (palavra == QLatin1String("FSDA") || palavra == QLatin1String("FS"))
        s.Modo = 1;
    else if (palavra == QLatin1String("DPEC"))
        s.Modo = 2;
    else if (palavra == QLatin1String("SCAN"))
        s.Modo = 3;
    // Both sections are searched from the text after "MODOATUAL=", so one of them missing does not
    // affect the other. Four characters after each marker are skipped.
    s.SitScan = Trecho(Depois(t, QStringLiteral("SCAN="), 4), QStringLiteral("NORMAL="));
    s.SitSefaz = Trecho(Depois(t, QStringLiteral("NORMAL="), 4), QStringLiteral("[Estatística]"));
    return s;
}

// Returns the parsed status and logs the raw answer. Errors of the request are not caught here and
// reach the caller.
TStatusNFCe TCupomEDoc::ConsultarStatusNFCe(QTextEdit *mmFita)
{
    Log(mmFita, QStringLiteral("Consultando Status do Serviço..."));
    const QString retorno = Servico().Get(QStringLiteral("/DizadazAVODoz/nfce/status"));
    const TStatusNFCe s = ValidarStatusNFCe(retorno);
    Log(mmFita, QStringLiteral("   ") + retorno);
    return s;
}

// Decides whether an answer counts as accepted for the given contingency mode and, if so, adjusts
// the parsed result to that mode. A mode without a rule, such as the normal one, is never
// "accepted" here and returns the plain interpretation of the answer.
TRetornoManager TCupomEDoc::avaliarRetornoContingencia(const QString &, const QString &resposta, const QString &modo,
                                                       bool nfe, double id) const
{
    try {
        const QString r = resposta.toUpper();
        // Each mode has its own proof: FS-DA needs "REGISTRADA" and 999, DPEC needs its name, 124
        // and "RECEBIDO", OFFLINE needs only "REGISTRADA". "FSDA" and "Contingencia Offline" are
        // accepted whatever the answer says. The tests use the upper-cased answer.
        bool aceito = false;
        if (modo == QLatin1String("FS-DA"))
            aceito = r.contains(QLatin1String("REGISTRADA")) && r.contains(QLatin1String("999"));
        else if (modo == QLatin1String("DPEC"))
            aceito = r.contains(QLatin1String("DPEC")) && r.contains(QLatin1String("124")) && r.contains(QLatin1String("RECEBIDO"));
        else if (modo == QLatin1String("OFFLINE"))
            aceito = r.contains(QLatin1String("REGISTRADA"));
        else if (modo == QLatin1String("FSDA") || modo == QLatin1String("Contingencia Offline"))
            aceito = true;
        TRetornoManager ret = interpretarRetornoNFCe(resposta, id);
        if (aceito) {
            // FS-DA and DPEC only get their code fixed and keep the situation read from the
            // answer.
            if (modo == QLatin1String("FS-DA")) {
                ret.codigoRetorno = QStringLiteral("999");
            } else if (modo == QLatin1String("DPEC")) {
                ret.codigoRetorno = QStringLiteral("124");
            } else if (modo == QLatin1String("OFFLINE")) {
                // "R" is no final state: tratarRetornoNFCe stores it as "D", and enviarLote treats
                // it as a success that gets printed.
                ret.situacao = QStringLiteral("R");
                ret.descricaoSituacao = QStringLiteral("Em Digitação");
            } else if (ret.situacao != QLatin1String("REGISTRADA")) {
                // The remaining accepted modes are put in processing, so the coupon is later
                // resolved and not sent again.
                ret.situacao = QStringLiteral("P");
                ret.descricaoSituacao = QStringLiteral("Processamento");
            }
            // Replaces the service's reason, so this text is what the log shows after a
            // contingency send.
            ret.descricaoRetorno = (nfe ? QStringLiteral("NFe emitida em Contingência ") : QStringLiteral("NFCe emitida em Contingência "))
                + modo;
            ret.descricaoFormaEmissao = modo;
        }
        return ret;
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &e) {
        throw Exception(QStringLiteral("Atenção! O Manager eDoc encontrou problemas com esta NFCe! Verifique! \r") + e.Message());
    }
}

// ---- coupon states ------------------------------------------------------------------------------

void TCupomEDoc::abreCupom(TQuery *q, double idCupom)
{
    // Closed first, so that the new database and id apply when it is opened. An unknown id gives
    // an empty result and no error; callers check Eof.
    q->Close();
    q->SetDatabaseName(ConexaoPDV);
    // Ids travel as double in this class and become 64-bit integers at the database. A double
    // holds whole numbers exactly up to 2^53.
    q->ParamByName(QStringLiteral("P_ID_CUPOM"))->SetAsLargeInt(qint64(idCupom));
    q->Open();
}

// The common path of the setters that change only the letter. It does not look at the current
// situation, so the order of calls decides which letter remains. `falha` is put in front of the
// database's message.
void TCupomEDoc::setarSituacao(double idCupom, const QString &situacao, const QString &falha)
{
    try {
        auto q = cupom::Consulta(ConexaoPDV, QStringLiteral("Q_Situacao"),
                                 QStringLiteral("UPDATE erp_pdv.cupom SET situacao = :SITUACAO WHERE id_cupom = :ID"));
        q->ParamByName(QStringLiteral("SITUACAO"))->SetAsString(situacao);
        q->ParamByName(QStringLiteral("ID"))->SetAsLargeInt(qint64(idCupom));
        TTransactionScope t(TDatabase::DatabaseByName(ConexaoPDV));
        q->ExecSQL();
        t.Commit();
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &e) {
        throw Exception(falha + e.Message());
    }
}

// Besides the letter it stores the protocol, the date and the key from the answer, so the caller
// needs a full TRetornoManager with id_documento set, not just an id.
void TCupomEDoc::setarSituacaoNFCeAutorizada(const TRetornoManager &retorno)
{
    try {
        // The authorisation date of the answer; the server's clock when the answer has none.
        auto q = cupom::Consulta(ConexaoPDV, QStringLiteral("Q_Autorizada"), QStringLiteral(
            "UPDATE erp_pdv.cupom SET situacao = 'A', numero_protocolo = :PROTOCOLO,\n"
            "       data_autorizacao = coalesce(to_timestamp(CAST(:DATA AS varchar), 'DD/MM/YYYY HH24:MI:SS')::timestamp(0),\n"
            "                                   LOCALTIMESTAMP(0)),\n"
            "       chave_acesso = :CHAVE\n"
            " WHERE id_cupom = :ID"));
        q->ParamByName(QStringLiteral("PROTOCOLO"))->SetAsString(retorno.protocolo);
        q->ParamByName(QStringLiteral("DATA"))->SetAsString(retorno.dataAutorizacao.trimmed());
        q->ParamByName(QStringLiteral("CHAVE"))->SetAsString(retorno.chaveAcesso);
        q->ParamByName(QStringLiteral("ID"))->SetAsLargeInt(qint64(retorno.id_documento));
        TTransactionScope t(TDatabase::DatabaseByName(ConexaoPDV));
        q->ExecSQL();
        t.Commit();
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &e) {
        throw Exception(QStringLiteral("Ocorreu o seguinte erro ao atualizar a NFCe com autorizada: ") + e.Message());
    }
}

void TCupomEDoc::setarSituacaoNFCeDenegada(double idCupom)
{
    setarSituacao(idCupom, QStringLiteral("G"), QStringLiteral("Problemas ao setar a situação da NFCe para Denegada!\r"));
}

void TCupomEDoc::setarSituacaoNFCeDigitacao(double idCupom)
{
    setarSituacao(idCupom, QStringLiteral("D"), QStringLiteral("Problemas ao setar a situação da NFCe para Digitação\r"));
}

void TCupomEDoc::setarSituacaoNFCeProcessamento(double idCupom)
{
    setarSituacao(idCupom, QStringLiteral("P"),
                  QStringLiteral("Problemas ao setar a situação da NFCe para Em Processamento!\r"));
}

// Used when the service does not know an ignored coupon; see the end of ReenviarNFCe.
void TCupomEDoc::setarSituacaoNFCeNaoTransmitida(double idCupom)
{
    setarSituacao(idCupom, QStringLiteral("B"), QStringLiteral("Problemas ao setar a situação da NFCe para Não Transmitido\r"));
}

// Marks the coupon cancelled and, in the same transaction, its receipts as not sent. There is no
// handler here: a database error reaches the caller, and CancelarNFCe depends on that to roll
// back. The date must be text in the form DD/MM/YYYY HH24:MI:SS.
void TCupomEDoc::setarSituacaoNFCeCancelada(const QString &dataCancelamento, const QString &motivo,
                                            const QString &usuario, double idCupom)
{
    auto q = cupom::Consulta(ConexaoPDV, QStringLiteral("Q_Cancelada"), QStringLiteral(
        "UPDATE erp_pdv.cupom SET situacao = 'C',\n"
        "       cancelamento_data = to_timestamp(CAST(:DATA AS varchar), 'DD/MM/YYYY HH24:MI:SS')::timestamp(0),\n"
        "       cancelamento_motivo = :MOTIVO, cancelamento_user = :USUARIO, situacao_ws_offline = 'P'\n"
        " WHERE id_cupom = :ID"));
    q->ParamByName(QStringLiteral("DATA"))->SetAsString(dataCancelamento);
    q->ParamByName(QStringLiteral("MOTIVO"))->SetAsString(motivo);
    q->ParamByName(QStringLiteral("USUARIO"))->SetAsString(usuario);
    q->ParamByName(QStringLiteral("ID"))->SetAsLargeInt(qint64(idCupom));
    // EXISTS only asks whether an active payment form with the code '05' is registered. If one is,
    // all receipts of this coupon are marked, whatever form each was paid with.
    auto r = cupom::Consulta(ConexaoPDV, QStringLiteral("Q_Recebimentos"), QStringLiteral(
        "UPDATE erp_pdv.cupom_recebimento SET recebimento_enviado = 0\n"
        " WHERE id_cupom = :ID\n"
        "   AND EXISTS (SELECT 1 FROM erp_pdv.forma_pagamento f WHERE f.ativo = 1 AND f.codigo_forma_pgto_sefaz = '05')"));
    r->ParamByName(QStringLiteral("ID"))->SetAsLargeInt(qint64(idCupom));
    TTransactionScope t(TDatabase::DatabaseByName(ConexaoPDV));
    q->ExecSQL();
    r->ExecSQL();
    t.Commit();
}

// Looks for a closing of the coupon's own terminal at or after the coupon's creation. For a coupon
// created at 10:00, a closing at 22:00 counts and one at 08:00 does not.
bool TCupomEDoc::existeFechamentoCaixa(double idCupom)
{
    auto q = cupom::Consulta(ConexaoPDV, QStringLiteral("Q_Fechamento"), QStringLiteral(
        "SELECT count(*) FROM erp_pdv.fechamento f JOIN erp_pdv.cupom c ON c.sequencial_pdv = f.sequencial_pdv\n"
        " WHERE c.id_cupom = :ID AND f.data_fechamento >= c.criacao_data"));
    q->ParamByName(QStringLiteral("ID"))->SetAsLargeInt(qint64(idCupom));
    q->Open();
    const bool existe = q->Fields[0]->AsInteger() > 0;
    q->Close();
    return existe;
}

// The database server's clock, already in the text form that setarSituacaoNFCeCancelada converts
// back. The two formats have to stay the same.
QString TCupomEDoc::fDataServidor()
{
    try {
        auto q = cupom::Consulta(ConexaoPDV, QStringLiteral("Q_DataServidor"),
                                 QStringLiteral("SELECT to_char(LOCALTIMESTAMP(0), 'DD/MM/YYYY HH24:MI:SS')"));
        q->Open();
        const QString r = q->Fields[0]->AsString();
        q->Close();
        return r;
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &) {
        throw Exception(QStringLiteral("Erro ao buscar a Data Servidor"));
    }
}

// Brings the stored coupon in line with an interpreted answer. A situation outside the branches
// leaves the coupon untouched; "C" is one of these, and ReenviarNFCe and CancelarNFCe deal with it
// themselves.
void TCupomEDoc::tratarRetornoNFCe(const TRetornoManager &retorno, QTextEdit *mmFita, TTipoEnvioNFCe TipoEnvio)
{
    const QString s = retorno.situacao;
    const double id = retorno.id_documento;
    if (s == QLatin1String("A")) {
        setarSituacaoNFCeAutorizada(retorno);
    } else if (s == QLatin1String("G")) {
        // The order matters: the first call stores protocol, date and key but also writes "A"; the
        // second then changes the letter to "G". Reversed, a denied coupon would end up as
        // authorised.
        setarSituacaoNFCeAutorizada(retorno);
        setarSituacaoNFCeDenegada(id);
    } else if (s == QLatin1String("P")) {
        setarSituacaoNFCeProcessamento(id);
    } else if (s == QLatin1String("D")) {
        // Discarded at the service first. DescartarNFCe raises when that fails, so the coupon is
        // not reopened for editing while the service still holds it.
        DescartarNFCe(id, retorno.chaveAcesso, mmFita, TipoEnvio);
        setarSituacaoNFCeDigitacao(id);
    } else if (s.isEmpty() || s == QLatin1String("R") || s == QLatin1String("ENVIADA") || s == QLatin1String("RECEBIDA")
               || s == QLatin1String("REGISTRADA")) {
        // Received or registered without a result, or no situation at all: the coupon returns to
        // "D", the only situation from which EnviarNFCe sends.
        setarSituacaoNFCeDigitacao(id);
    }
}

// ---- sending ------------------------------------------------------------------------------------

double TCupomEDoc::GerarNFCeNumeroLote(TTipoEnvioNFCe TipoEnvio)
{
    // NFC-e and NF-e count their lots separately. A sequence does not go back, so a failed send
    // leaves a gap in the numbers.
    auto q = cupom::Consulta(ConexaoPDV, QStringLiteral("Q_NumeroLote"),
                             TipoEnvio == TTipoEnvioNFCe::teNFCE
                                 ? QStringLiteral("SELECT nextval('erp_pdv.sq_numero_lote_nfce')")
                                 : QStringLiteral("SELECT nextval('erp_pdv.sq_numero_lote_nfe')"));
    q->Open();
    const double n = q->Fields[0]->AsFloat();
    q->Close();
    return n;
}

// Keeps the last exchange on the coupon: the document without its CDATA wrapping and the complete
// answer. A later send overwrites both.
void TCupomEDoc::GravarXMLRetornoSefaz(const QString &XMLEnvio_RetornadoSEFAZ, const QString &RetornoSEFAZ, double id_cupom)
{
    try {
        auto q = cupom::Consulta(ConexaoPDV, QStringLiteral("Q_XmlRetorno"), QStringLiteral(
            "UPDATE erp_pdv.cupom SET xml_sefaz = :XML, retorno_sefaz = :RETORNO WHERE id_cupom = :ID"));
        q->ParamByName(QStringLiteral("XML"))->SetAsString(TClienteEDoc::removeCDATA(XMLEnvio_RetornadoSEFAZ));
        q->ParamByName(QStringLiteral("RETORNO"))->SetAsString(RetornoSEFAZ);
        q->ParamByName(QStringLiteral("ID"))->SetAsLargeInt(qint64(id_cupom));
        TTransactionScope t(TDatabase::DatabaseByName(ConexaoPDV));
        q->ExecSQL();
        t.Commit();
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &e) {
        throw Exception(QStringLiteral("Ocorreu o seguinte erro ao gravar o XML de retorno: ") + e.Message());
    }
}

// Stores the text exactly as it will be sent, so it has to be called after the last line was added
// to cupom.NFCe and before the post.
void TCupomEDoc::gravaArquivoTX2NFCe(const TNFCe &cupom)
{
    // A failure to keep the text does not stop the send.
    try {
        auto q = cupom::Consulta(ConexaoPDV, QStringLiteral("Q_TX2"),
                                 QStringLiteral("UPDATE erp_pdv.cupom SET txt2 = :TEXTO WHERE id_cupom = :ID"));
        q->ParamByName(QStringLiteral("TEXTO"))->SetAsString(TextoTX2(cupom.NFCe));
        q->ParamByName(QStringLiteral("ID"))->SetAsLargeInt(qint64(cupom.id_NFCe));
        TTransactionScope t(TDatabase::DatabaseByName(ConexaoPDV));
        q->ExecSQL();
        t.Commit();
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &) {
    }
}

void TCupomEDoc::atualizarDataEmissaoCupom(double idCupom)
{
    // Moves the issue date to now only for a coupon without authorisation and within the same
    // month. Issued on 2 April and sent on 20 April it is updated; issued on 31 March and sent on
    // 1 April it keeps its date.
    auto q = cupom::Consulta(ConexaoPDV, QStringLiteral("Q_DataEmissao"), QStringLiteral(
        "UPDATE erp_pdv.cupom SET data_emissao = LOCALTIMESTAMP(0)\n"
        " WHERE id_cupom = :ID AND data_autorizacao IS NULL\n"
        "   AND date_trunc('month', data_emissao) = date_trunc('month', LOCALTIMESTAMP(0))"));
    q->ParamByName(QStringLiteral("ID"))->SetAsLargeInt(qint64(idCupom));
    TTransactionScope t(TDatabase::DatabaseByName(ConexaoPDV));
    q->ExecSQL();
    t.Commit();
}

// Reads the row already open in Q_NFCe, so abreCupom must have run for this coupon. "E" asks
// whether it may be sent, which needs "D"; any other operation asks whether it may be resolved,
// which needs "P". The two cannot both be allowed.
bool TCupomEDoc::validarSituacaoEnvioNFCe(const QString &operacao, const TFormaEmissao &forma)
{
    const QString situacao = Q_NFCe->FieldByName(QStringLiteral("SITUACAO"))->AsString();
    if (operacao == QLatin1String("E")) {
        if (situacao != QLatin1String("D")) {
            MessageDlg(QStringLiteral("Atenção! Somente é permitido enviar NFCe em Digitação!\rUtilize o botão resolver caso "
                                      "tenha NFCe em Processamento."),
                       mtWarning, {mbOK});
            return false;
        }
        // Code 1 is the normal form. In each other form a blank reason stops the send before
        // anything reaches the service.
        if (forma.codigo != 1 && forma.MotivoContingencia.trimmed().isEmpty()) {
            MessageDlg(QStringLiteral("Atenção! Informe o motivo da Contingência para prosseguir! "), mtWarning, {mbOK});
            return false;
        }
    } else if (situacao != QLatin1String("P")) {
        MessageDlg(QStringLiteral("Atenção! Somente é permitido resolver NFCe em Processamento!\rUtilize o botão enviar caso "
                                  "tenha NFCe em Digitação."),
                   mtWarning, {mbOK});
        return false;
    }
    return true;
}

// Prepares the coupon, sends it through enviarLote and judges the outcome by the situation stored
// afterwards. It raises only for errors outside the send itself, such as an unknown coupon;
// failures inside the send come back as false or as the contingency rule at the end decides.
bool TCupomEDoc::EnviarNFCe(double idCupom, QTextEdit *mmFita, const TFormaEmissao &FormaEmissaoSelecionada,
                            TTipoEnvioNFCe TipoEnvio)
{
    abreCupom(Q_NFCe, idCupom);
    if (Q_NFCe->Eof())
        throw Exception(QStringLiteral("Cupom %1 não encontrado!").arg(qint64(idCupom)));
    // The chosen form is stored when it differs, but the condition in the update leaves a coupon
    // that already has a transmitted id as it was.
    if (Q_NFCe->FieldByName(QStringLiteral("TIPO_EMISSAO_NFCE"))->AsInteger() != FormaEmissaoSelecionada.codigo) {
        auto q = cupom::Consulta(ConexaoPDV, QStringLiteral("Q_TipoEmissao"), QStringLiteral(
            "UPDATE erp_pdv.cupom SET tipo_emissao_nfce = :TIPO WHERE id_cupom = :ID AND coalesce(id_transmitido, 0) = 0"));
        q->ParamByName(QStringLiteral("TIPO"))->SetAsInteger(FormaEmissaoSelecionada.codigo);
        q->ParamByName(QStringLiteral("ID"))->SetAsLargeInt(qint64(idCupom));
        TTransactionScope t(TDatabase::DatabaseByName(ConexaoPDV));
        q->ExecSQL();
        t.Commit();
    }
    atualizarDataEmissaoCupom(idCupom);
    if (!validarSituacaoEnvioNFCe(QStringLiteral("E"), FormaEmissaoSelecionada))
        return false;
    // For TeCFE nothing is sent: the result stays empty and the stored situation alone decides.
    TRetornoManager r;
    if (TipoEnvio != TTipoEnvioNFCe::TeCFE)
        r = enviarLote(mmFita, FormaEmissaoSelecionada, idCupom, TipoEnvio);
    // enviarLote does not raise; it returns the message of a failure in descricaoRetorno. A
    // service error such as "EspdManNFCeStandByException" is recognised by this word, compared
    // with its exact case. Failures without it go on to the check of the situation.
    if (r.descricaoRetorno.contains(QLatin1String("Exception")))
        return false;
    // Read again from the table, because tratarRetornoNFCe has changed it since Q_NFCe was opened.
    auto q = cupom::Consulta(ConexaoPDV, QStringLiteral("Q_SituacaoCupom"),
                             QStringLiteral("SELECT situacao FROM erp_pdv.cupom WHERE id_cupom = :ID"));
    q->ParamByName(QStringLiteral("ID"))->SetAsLargeInt(qint64(idCupom));
    q->Open();
    const QString situacao = q->Fields[0]->AsString();
    q->Close();
    // A denied coupon counts as finished too, since it has its final answer and must not be sent
    // again.
    if (situacao == QLatin1String("A") || situacao == QLatin1String("G"))
        return true;
    // Without a final answer a contingency send still counts as done, while a normal one counts as
    // failed.
    return FormaEmissaoSelecionada.codigo != 1;
}

// Carries one coupon through the whole exchange: build the text, post it, query the coupon, store
// the answer, print. Each Exception is caught inside, so the caller has to read the result. It
// relies on Q_NFCe being open on this coupon, which EnviarNFCe ensures.
TRetornoManager TCupomEDoc::enviarLote(QTextEdit *mmFita, const TFormaEmissao &forma, double idCupom, TTipoEnvioNFCe tipo)
{
    const bool nfce = tipo == TTipoEnvioNFCe::teNFCE;
    const QString doc = nfce ? QStringLiteral("NFCe") : QStringLiteral("NFe");
    TRetornoManager r;
    r.id_documento = idCupom;
    if (!nfce)
        m_console->RichProgresso->clear();
    try {
        // 1. A service that numbers the documents itself would number them twice.
        if (m_console->consultarNumeroAutomatico(nfce ? QStringLiteral("NFCE") : QStringLiteral("NFE")) == QLatin1String("1"))
            throw Exception(QStringLiteral("Atenção! Operação não permitida!\r    O ducumento %1 está com numeração\r"
                                           "      automática ativa no ManagerEdoc.")
                                .arg(nfce ? QStringLiteral("NFC-e") : QStringLiteral("NF-e")));
        // 2. and 3.
        TNFCe cupom;
        cupom.id_NFCe = idCupom;
        cupom.TipoEnvio = tipo;
        // These lines head the text, so they are kept apart and put in front once the document's
        // lines exist.
        QStringList lote{QStringLiteral("Formato=tx2"),
                         QStringLiteral("NumLote=") + QString::number(qint64(GerarNFCeNumeroLote(tipo)))};
        if (nfce)
            Log(mmFita, QString(), idCupom);
        Log(mmFita, kTracos, idCupom);
        Log(mmFita, QStringLiteral("Início do Envio da %1 a SEFAZ").arg(doc), idCupom);
        Log(mmFita, QStringLiteral(" "), idCupom);
        // 4. and 5.
        setarSituacaoNFCeProcessamento(idCupom);
        // The coupon is already marked "P" at this point. If the program stops from here on,
        // validarSituacaoEnvioNFCe refuses a second send and the coupon has to be resolved, which
        // avoids sending the same document twice.
        gerarNFCeTX2(cupom, mmFita);
        cupom.NFCe = lote + cupom.NFCe;
        // 6. A coupon keyed in offline contingency sent in another form: the service is told to
        // ignore its current mode for it.
        const QString chaveCupom = Q_NFCe->FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString();
        // Index 34 is the 35th digit of the key, the emission type; 9 means offline contingency. A
        // key with "9" there and a form of 1 gets the extra line, while the same key sent with
        // form 9 does not.
        if (nfce && !chaveCupom.isEmpty() && chaveCupom.mid(34, 1) == QLatin1String("9") && forma.codigo != 9)
            cupom.NFCe << QStringLiteral("ignorarmodo=true");
        // 7. and 8.
        gravaArquivoTX2NFCe(cupom);
        Log(mmFita, QStringLiteral("   Enviando arquivo..."), idCupom);
        Log(mmFita, QStringLiteral("   Aguardando retorno da SEFAZ..."), idCupom);
        // This answer is used only to detect an exception later on. The coupon's situation comes
        // from the query that follows.
        const QString retornoEnvio = Servico().Post(QStringLiteral("/DizadazAVODoz/") + CaminhoCupom(tipo) + QStringLiteral("/envia"),
                                                    {CampoArquivo(cupom.NFCe)});
        // 9. The coupon as the service holds it now.
        const QString visao = nfce ? QStringLiteral("TspdNFCe") : QStringLiteral("TspdNFe");
        const QString resposta = Servico().Get(QStringLiteral("/DizadazAVODoz/") + CaminhoCupom(tipo)
                                               + QStringLiteral("/consulta?&Campos=") + kCampos + QStringLiteral("&Visao=")
                                               + visao + QStringLiteral("&Filtro=chave=") + CodificaURL(chaveCupom)
                                               + QStringLiteral("&Ordem=handle desc"));
        QString resto;
        // Only the second field, the key, is needed here; the full reading is done in
        // avaliarRetornoContingencia.
        const QString chave = CamposResposta(resposta, Servico().delimitador(), 2, &resto).at(1);
        // 10. to 12.
        Log(mmFita, QStringLiteral("   Processando retorno da SEFAZ..."), idCupom);
        r = avaliarRetornoContingencia(chave, resposta, forma.descricao, !nfce, idCupom);
        // Stored before the situation is handled, because tratarRetornoNFCe may discard the coupon
        // and raise on failure. The answer is then already kept.
        GravarXMLRetornoSefaz(r.xmlDestinatario, resposta, idCupom);
        tratarRetornoNFCe(r, mmFita, tipo);
        // 13. An exception answer of the send is a failure unless the coupon was authorised.
        if (r.situacao != QLatin1String("A"))
            Servico().validaException(nfce ? retornoEnvio : r.descricaoRetorno + retornoEnvio);
        // 14.
        const QString s = r.situacao;
        if (s == QLatin1String("A")) {
            Log(mmFita, QStringLiteral("   Autorizado o uso da ") + doc, idCupom, Qt::darkGreen);
            ImprimirNFe_NFCeManagerEdoc(QString::number(qint64(idCupom)), chave, tipo, QStringLiteral("I"));
        } else if (forma.codigo == 1) {
            Log(mmFita, QStringLiteral("   ") + r.descricaoRetorno, idCupom, Qt::red);
        } else if (s == QLatin1String("R") || s == QLatin1String("ENVIADA") || s == QLatin1String("REGISTRADA")) {
            // In contingency a coupon that was only registered is a success as well and is printed
            // like an authorised one. In the normal form the branch above logs the same situations
            // as a failure.
            Log(mmFita, QStringLiteral("   ") + r.descricaoRetorno, idCupom, Qt::darkGreen);
            ImprimirNFe_NFCeManagerEdoc(QString::number(qint64(idCupom)), chave, tipo, QStringLiteral("I"));
        } else {
            Log(mmFita, QStringLiteral("   ") + r.descricaoRetorno, idCupom, Qt::red);
        }
    } catch (const Exception &e) {
        // 15. Every failure ends the send; the coupon keeps the situation reached so far.
        Log(mmFita, QStringLiteral("   ") + e.Message(), idCupom, Qt::red);
        // The only way the caller learns of the failure: EnviarNFCe searches this text for
        // "Exception".
        r.descricaoRetorno = e.Message();
        if (nfce)
            exceptionStandBy = e.Message().contains(QLatin1String("EspdManNFCeStandByException"), Qt::CaseInsensitive);
    }
    // 16.
    Log(mmFita, QStringLiteral(" "), idCupom);
    // Outside the try block, so the log is closed in the same way after a success and after a
    // failure.
    Log(mmFita, QStringLiteral("Término do Envio da %1 a SEFAZ").arg(doc), idCupom);
    Log(mmFita, kTracos, idCupom);
    return r;
}

// Asks the service to drop its record of the coupon. It does not change the coupon's row
// situation; the callers set "D" afterwards, and only if this returns without raising.
void TCupomEDoc::DescartarNFCe(double id_cupom, const QString &chave_Acesso, QTextEdit *mmFita, TTipoEnvioNFCe TipoEnvio)
{
    Log(mmFita, kTracos, id_cupom);
    Log(mmFita, TipoEnvio == TTipoEnvioNFCe::teNFCE ? QStringLiteral("   Descartando NFCe...")
                                                    : QStringLiteral("   Descartando NFe..."),
        id_cupom);
    QString retorno;
    try {
        retorno = Servico().Post(QStringLiteral("/DizadazAVODoz/") + CaminhoCupom(TipoEnvio) + QStringLiteral("/descarta"),
                                 {QStringLiteral("chaveNota=") + CodificaURL(chave_Acesso)});
        // A refusal can arrive as a normal answer with an exception text, so a completed request
        // alone does not prove the discard.
        Servico().validaException(retorno);
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &e) {
        throw Exception(QStringLiteral("Problemas ao descartar no Manager e-Doc! ") + e.Message());
    }
    Log(mmFita, QStringLiteral("   ") + retorno, id_cupom);
    Log(mmFita, kTracos, id_cupom);
}

// ---- operations after the first send -----------------------------------------------------------

TRetornoManager TCupomEDoc::ConsultarNFCe(double id_Cupom, const QString &chave_Acesso, QTextEdit *mmFita,
                                          TTipoEnvioNFCe TipoEnvio)
{
    Log(mmFita, kTracos);
    Log(mmFita, QStringLiteral("Consultando NFCe..."));
    Log(mmFita, QStringLiteral("   Aguardando retorno da SEFAZ..."));
    TRetornoManager r = consultarNotaPorChave(chave_Acesso, id_Cupom, TipoEnvio);
    // The SEFAZ codes 100 and 150 both authorise, 150 after the deadline; they get a fixed
    // wording. Other answers keep the service's own reason.
    if (r.situacao == QLatin1String("A") && r.codigoRetorno == QLatin1String("100"))
        r.descricaoRetorno = QStringLiteral("Autorizado o uso da NFCe");
    else if (r.situacao == QLatin1String("A") && r.codigoRetorno == QLatin1String("150"))
        r.descricaoRetorno = QStringLiteral("Autorizado o uso da NFCe, Autorização Fora Do Prazo");
    Log(mmFita, QStringLiteral("   ") + r.descricaoRetorno);
    Log(mmFita, QStringLiteral("Término da Consulta."));
    Log(mmFita, kTracos);
    return r;
}

// Only asks for the resolution. The answer does not carry the coupon's new situation, so
// ResolverNFCe queries the coupon once more.
QString TCupomEDoc::solicitarResolucaoNFCe(const QString &chave, TTipoEnvioNFCe tipo)
{
    return Servico().Post(QStringLiteral("/DizadazAVODoz/") + CaminhoCupom(tipo) + QStringLiteral("/resolve"),
                          {QStringLiteral("chaveNota=") + CodificaURL(chave)});
}

// Checks that the coupon is still pending at the service, asks for its resolution and stores the
// new situation. It returns the service's raw answer, empty when nothing was asked or the request
// itself failed; ReenviarNFCe looks in it for known rejections.
QString TCupomEDoc::ResolverNFCe(double id_cupom, const QString &chave_Acesso, QTextEdit *mmFita, TTipoEnvioNFCe TipoEnvio)
{
    Log(mmFita, kTracos);
    Log(mmFita, TipoEnvio == TTipoEnvioNFCe::teNFCE ? QStringLiteral("Consultando a NFCe...")
                                                    : QStringLiteral("Consultando a NFe..."));
    const TRetornoManager consulta = consultarNotaPorChave(chave_Acesso, id_cupom, TipoEnvio);
    QString resultado;
    // Closes the log block on every way out, exceptions included. The id of 0 keeps it to the
    // screen: a database error raised from a destructor would end the program.
    struct Fim {
        TCupomEDoc *c;
        QTextEdit *m;
        ~Fim() { c->RegistrarLogNFCe(kTracos, m, 0); }
    } fim{this, mmFita};
    // The current answer of the service decides, not the stored situation. "P" is the translated
    // letter; the three words are those that MapeiaSituacaoCupom may leave untranslated.
    const QString s = consulta.situacao;
    if (s != QLatin1String("P") && s != QLatin1String("REGISTRADA") && s != QLatin1String("ENVIADA")
        && s != QLatin1String("RECEBIDA")) {
        Log(mmFita, QStringLiteral("Somente os Cupons com a situação em: Processamento, Registrado, Enviado ou Recebido "
                                   "podem ser resolvidos!"));
        return resultado;
    }
    Log(mmFita, QStringLiteral("Resolvendo..."));
    // Lets the log appear before the request blocks the window. Other pending events are handled
    // here too, so handlers may run between these two steps.
    QCoreApplication::processEvents();
    try {
        resultado = ReplaceCaracteres(solicitarResolucaoNFCe(chave_Acesso, TipoEnvio));
        Servico().validaException(resultado);
        // Queried anew, since the first answer dates from before the resolution.
        const TRetornoManager r = consultarNotaPorChave(chave_Acesso, id_cupom, TipoEnvio);
        tratarRetornoNFCe(r, mmFita, TipoEnvio);
        Log(mmFita, r.descricaoRetorno);
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &e) {
        const QString m = e.Message();
        Log(mmFita, QStringLiteral("   ") + m);
        // Set on each failure, true or false, so the caller can tell a service in stand-by from a
        // rejected coupon.
        exceptionStandBy = m.contains(QLatin1String("EspdManNFCeStandByException"), Qt::CaseInsensitive);
        // In these three cases the coupon is not discarded: the service does not have it, works in
        // contingency, or is in stand-by. After any other error it is discarded first. If that
        // discard raises, the line that returns the coupon to "D" is not reached.
        if (!m.contains(QLatin1String("EspdManNFCeHandleNotFoundException"))
            && !m.contains(QStringLiteral("O ManagerEdoc está em modo de contingência"))
            && !m.contains(QLatin1String("EspdManNFCeStandByException")))
            DescartarNFCe(id_cupom, chave_Acesso, mmFita, TipoEnvio);
        setarSituacaoNFCeDigitacao(id_cupom);
    }
    return resultado;
}

// Compares the stored coupon with the service before doing anything, so that a coupon already
// authorised or cancelled there is only corrected here and not sent again. A new send happens only
// when the service does not know the coupon. The result is true when the coupon ends authorised,
// with the exceptions noted below.
bool TCupomEDoc::ReenviarNFCe(double idCupom, QTextEdit *mmFita, const TFormaEmissao &FormaEmissaoSelecionada,
                              const QString &UserName, TTipoEnvioNFCe TipoEnvio, int docPendente)
{
    abreCupom(Q_NFCe, idCupom);
    const QString chave = Q_NFCe->Eof() ? QString() : Q_NFCe->FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString();
    // Without a key there is nothing to look up at the service; an unknown coupon ends here as
    // well.
    if (chave.isEmpty())
        return false;
    const QString situacaoCupom = Q_NFCe->FieldByName(QStringLiteral("SITUACAO"))->AsString();
    const TRetornoManager r = consultarNotaPorChave(chave, idCupom, TipoEnvio);
    const QString s = r.situacao;
    if (s == QLatin1String("A")) {
        // A coupon authorised on both sides needs no write, but it still returns true.
        if (situacaoCupom != QLatin1String("A")) {
            Log(mmFita, QStringLiteral("O Cupom está AUTORIZADO na SEFAZ e no sistema não. Será feita a atualização da situação "
                                       "no sistema."),
                idCupom);
            setarSituacaoNFCeAutorizada(r);
            Log(mmFita, QStringLiteral("Atualização realizada!"), idCupom);
            Log(mmFita, r.descricaoRetorno, idCupom);
        }
        return true;
    }
    if (s == QLatin1String("C")) {
        Log(mmFita, QStringLiteral("O Cupom está CANCELADO na SEFAZ e no sistema não. Será feita a atualização da situação "
                                   "no sistema."),
            idCupom);
        if (situacaoCupom != QLatin1String("C")) {
            // The cancellation date comes from the service. Its reason is not in the answer, so a
            // fixed text is stored with the current user.
            setarSituacaoNFCeCancelada(r.dataCancelamento, QStringLiteral("Cancelamento da NFCe"), UserName, idCupom);
            Log(mmFita, QStringLiteral("Atualização realizada!"), idCupom);
            Log(mmFita, r.descricaoRetorno, idCupom);
        }
        return false;
    }
    if (s == QLatin1String("RECEBIDA") || s == QLatin1String("ENVIADA") || s == QLatin1String("REGISTRADA")
        || s == QLatin1String("P")) {
        const QString resposta = ResolverNFCe(idCupom, chave, mmFita, TipoEnvio);
        // Only for documents handled as pending. The raw answer is passed because it holds the
        // rejection's text or exception name.
        if (docPendente == 1)
            TratarRejeicaoManagerNFCe(resposta, idCupom);
        // ResolverNFCe returns text and no situation, so the coupon is queried again. This also
        // covers its early exit, where nothing was stored.
        const TRetornoManager depois = consultarNotaPorChave(chave, idCupom, TipoEnvio);
        tratarRetornoNFCe(depois, mmFita, TipoEnvio);
        return depois.situacao == QLatin1String("A");
    }
    // What remains, for example "D" or "G", is only reported: nothing is stored, and the result is
    // true unless the reason mentions an exception.
    if (!s.isEmpty()) {
        const TRetornoManager depois = consultarNotaPorChave(chave, idCupom, TipoEnvio);
        Log(mmFita, depois.descricaoRetorno, idCupom);
        return !depois.descricaoRetorno.contains(QLatin1String("EXCEPTION"), Qt::CaseInsensitive);
    }
    // The service does not know the coupon.
    if (situacaoCupom == QLatin1String("P"))
        setarSituacaoNFCeDigitacao(idCupom);
    // Q_NFCe still shows the row read at the start, not the "D" just written. EnviarNFCe opens it
    // again and then finds "D", which it requires. Only a coupon in "I" whose flag is "N" is left
    // out of the send; both conditions must hold.
    if (Q_NFCe->FieldByName(QStringLiteral("SITUACAO_CUPOM_IGNORADO"))->AsString() != QLatin1String("N")
        || situacaoCupom != QLatin1String("I"))
        return EnviarNFCe(idCupom, mmFita, FormaEmissaoSelecionada, TipoEnvio);
    setarSituacaoNFCeNaoTransmitida(idCupom);
    Log(mmFita, QStringLiteral("Documento Não encontrado. Cupom foi ANULADA"), idCupom);
    return false;
}

// For two known rejections, a late issue date and a service in stand-by, it takes the coupon out
// of the offline resolution. The update touches only a coupon whose flag is 1, so repeating it
// changes nothing.
void TCupomEDoc::TratarRejeicaoManagerNFCe(const QString &retorno, double idCupom)
{
    // The answer is upper-cased, so the texts compared must be in upper case too:
    // "EspdManNFCeStandByException" is matched as "ESPDMANNFCESTANDBYEXCEPTION".
    const QString r = retorno.toUpper();
    if (!r.contains(QLatin1String("DATA-HORA DE EMISSAO ATRASADA")) && !r.contains(QLatin1String("ESPDMANNFCESTANDBYEXCEPTION")))
        return;
    auto q = cupom::Consulta(ConexaoPDV, QStringLiteral("Q_RejeicaoOffline"), QStringLiteral(
        "UPDATE erp_pdv.cupom SET resolver_contingencia_offline = 0 WHERE id_cupom = :ID AND resolver_contingencia_offline = 1"));
    q->ParamByName(QStringLiteral("ID"))->SetAsLargeInt(qint64(idCupom));
    TTransactionScope t(TDatabase::DatabaseByName(ConexaoPDV));
    q->ExecSQL();
    t.Commit();
}

// The key comes from Q_Cancelamento_NFCe, which the caller must have opened on the coupon; CNPJ
// and group come from the loaded parameters. It returns only answers without an exception, all
// others raise.
QString TCupomEDoc::solicitarCancelamentoNFCe(const QString &justificativa, TTipoEnvioNFCe tipo)
{
    // Every value encoded on its own: a justification holding "&" or "=" stays one field.
    const QString retorno = Servico().Post(
        QStringLiteral("/DizadazAVODoz/") + CaminhoCupom(tipo) + QStringLiteral("/cancela"),
        {QStringLiteral("ChaveNota=") + CodificaURL(Q_Cancelamento_NFCe->FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString()),
         QStringLiteral("Justificativa=") + CodificaURL(justificativa), QStringLiteral("CNPJ=") + CodificaURL(Parametro(QStringLiteral("CNPJ"))),
         QStringLiteral("Grupo=") + CodificaURL(Parametro(QStringLiteral("EDOC_GRUPO")))});
    Servico().validaException(retorno);
    return retorno;
}

// The layout is protocol, code, then free text. The text is taken as the remainder, so a delimiter
// inside the reason does not cut it short.
TRetornoManager TCupomEDoc::lerRetornoCancelamentoNFCe(const QString &retorno) const
{
    TRetornoManager r;
    QString resto;
    const QStringList c = CamposResposta(SemFimDeLinha(retorno), Servico().delimitador(), 2, &resto);
    r.protocoloCancelamento = c.at(0);
    r.codigoRetorno = c.at(1);
    r.descricaoRetorno = resto;
    r.retorno_completo = retorno;
    return r;
}

// An error is raised again with a prefix, and CancelarNFCe then rolls back and aborts.
void TCupomEDoc::gravarProtocoloCancelamentoNFCe(const QString &protocolo, double idCupom)
{
    try {
        if (!Q_Cancelamento_NFCe->Active() || Q_Cancelamento_NFCe->Eof())
            abreCupom(Q_Cancelamento_NFCe, idCupom);
        auto q = cupom::Consulta(ConexaoPDV, QStringLiteral("Q_ProtocoloCancelamento"), QStringLiteral(
            "UPDATE erp_pdv.cupom SET cancelamento_protocolo = :PROTOCOLO WHERE id_cupom = :ID"));
        q->ParamByName(QStringLiteral("PROTOCOLO"))->SetAsString(protocolo);
        q->ParamByName(QStringLiteral("ID"))->SetAsLargeInt(qint64(idCupom));
        TTransactionScope t(TDatabase::DatabaseByName(ConexaoPDV));
        q->ExecSQL();
        t.Commit();
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &e) {
        throw Exception(QStringLiteral("Ocorreu o seguinte erro ao atualizar no banco de dados o XML de cancelamento: ")
                        + e.Message());
    }
}

// Cancels at the service and in the database as one step. A refusal by the service rolls back, is
// logged and returns normally, while an error rolls back, is shown and ends in Abort. Callers must
// therefore not take a normal return as proof of the cancellation.
void TCupomEDoc::CancelarNFCe(double id_Cupom, const QString &chave_Acesso, const QString &Justificativa,
                              QTextEdit *mmFita, const QString &UserName, TTipoEnvioNFCe TipoEnvio)
{
    const QString doc = TipoEnvio == TTipoEnvioNFCe::teNFCE ? QStringLiteral("NFCe") : QStringLiteral("NFe");
    Log(mmFita, kTracos, id_Cupom);
    Log(mmFita, QStringLiteral("Cancelando %1...").arg(doc), id_Cupom);
    abreCupom(Q_Cancelamento_NFCe, id_Cupom);
    // A missing coupon and any situation other than "A" end here, with the log closed and no
    // exception.
    if (Q_Cancelamento_NFCe->Eof() || Q_Cancelamento_NFCe->FieldByName(QStringLiteral("SITUACAO"))->AsString() != QLatin1String("A")) {
        MessageDlg(QStringLiteral("Atenção! Somente é permitido cancelar uma nota fiscal de consumidor eletrônica na situação "
                                  "\"Autorizada\"!"),
                   mtWarning, {mbOK});
        Log(mmFita, kTracos, id_Cupom);
        return;
    }
    // One transaction: the coupon is marked cancelled only when the service confirms it.
    TDatabase *base = TDatabase::DatabaseByName(ConexaoPDV);
    // The abort is postponed, so that the transaction scope has ended and the closing log line is
    // written before Abort leaves the method.
    bool abortar = false;
    {
        TTransactionScope t(base);
        try {
            // Checked before the request: once the terminal's closing includes the coupon, nothing
            // is asked of the service.
            if (existeFechamentoCaixa(id_Cupom))
                throw Exception(QStringLiteral("Fechamento de caixa já realizado."));
            // Written before the service is asked, so a coupon that cannot be updated is never
            // cancelled there. If the service does not confirm, the rollback takes the change
            // back.
            setarSituacaoNFCeCancelada(fDataServidor(), Justificativa, UserName, id_Cupom);
            const TRetornoManager pedido = lerRetornoCancelamentoNFCe(solicitarCancelamentoNFCe(Justificativa, TipoEnvio));
            TRetornoManager r;
            if (TipoEnvio != TTipoEnvioNFCe::TeCFE)
                r = consultarNotaPorChave(chave_Acesso, id_Cupom, TipoEnvio);
            // The fresh query decides, not the answer to the request. The answer supplies only the
            // message to log and, if it has one, the protocol.
            if (r.situacao != QLatin1String("C")) {
                Log(mmFita, QStringLiteral("   ") + pedido.descricaoRetorno, id_Cupom, Qt::red);
                t.Rollback();
            } else {
                // The protocol of the request is preferred; the one from the query fills in when
                // the request returned none.
                gravarProtocoloCancelamentoNFCe(pedido.protocoloCancelamento.isEmpty() ? r.protocoloCancelamento
                                                                                       : pedido.protocoloCancelamento,
                                                id_Cupom);
                Log(mmFita, QStringLiteral("   Evento Registrado e Vinculado a %1!").arg(doc), id_Cupom, Qt::darkGreen);
                t.Commit();
            }
        } catch (const EAbort &) {
            throw;
        } catch (const Exception &e) {
            MessageDlg(QStringLiteral("Ocorreu um erro durante o cancelamento do Cupom! ") + e.Message(), mtError, {mbOK});
            t.Rollback();
            Log(mmFita, QStringLiteral("   ") + e.Message(), id_Cupom, Qt::red);
            abortar = true;
        }
    }
    Log(mmFita, kTracos, id_Cupom);
    if (abortar)
        Abort();
}

// Voids a range of numbers that were not used. Nothing is written to the coupons; the result is
// only the service's answer.
TRetornoManager TCupomEDoc::InutilizarNFCe(const QString &Serie, const QString &NotaIni, const QString &NotaFin,
                                           const QString &motivo, bool MostrarExcecao, TTipoEnvioNFCe TipoEnvio)
{
    // The two-digit year of the database server, such as "25" for 2025, not that of the
    // workstation.
    auto q = cupom::Consulta(ConexaoPDV, QStringLiteral("Q_Ano"), QStringLiteral("SELECT to_char(LOCALTIMESTAMP, 'YY')"));
    q->Open();
    const QString ano = q->Fields[0]->AsString();
    q->Close();
    const QString retorno = Servico().Post(
        QStringLiteral("/DizadazAVODoz/") + CaminhoCupom(TipoEnvio) + QStringLiteral("/inutiliza"),
        {QStringLiteral("Ano=") + ano, QStringLiteral("Serie=") + CodificaURL(Serie), QStringLiteral("NFIni=") + CodificaURL(NotaIni),
         QStringLiteral("NFFin=") + CodificaURL(NotaFin), QStringLiteral("CNPJ=") + CodificaURL(Parametro(QStringLiteral("CNPJ"))),
         QStringLiteral("Justificativa=") + CodificaURL(motivo)});
    TRetornoManager r;
    QString resto;
    // The same layout as the cancellation answer: protocol, code, and the rest as the reason.
    const QStringList c = CamposResposta(SemFimDeLinha(retorno), Servico().delimitador(), 2, &resto);
    r.protocolo = c.at(0);
    r.codigoRetorno = c.at(1);
    r.descricaoRetorno = resto;
    r.retorno_completo = retorno;
    // A voided range (status 102) is a success, not an error to show.
    if (MostrarExcecao && r.codigoRetorno.trimmed() != QLatin1String("102"))
        Servico().validaRejeicao(retorno);
    // With MostrarExcecao false a rejection comes back like a success, so the caller has to
    // compare codigoRetorno with 102.
    return r;
}

void TCupomEDoc::EnviarEmailNFCe(double, const QString &Emails, const QString &Chave_Acesso, QTextEdit *mmFita,
                                 TTipoEnvioNFCe TipoEnvio)
{
    if (Emails.isEmpty())
        return;
    Log(mmFita, kTracos);
    Log(mmFita, QStringLiteral("Enviando e-mail..."));
    QString retorno;
    // The guard holds references, so it logs the value `retorno` has when the method ends and not
    // the empty one it has here. It runs after an exception too. Both referenced texts must
    // outlive it, which is why `retorno` is declared first.
    struct Fim {
        TCupomEDoc *c;
        QTextEdit *m;
        const QString &retorno;
        const QString &emails;
        ~Fim()
        {
            c->RegistrarLogNFCe(QStringLiteral("   ") + retorno, m, 0);
            c->RegistrarLogNFCe(QStringLiteral("   E-mail enviado para: ") + emails, m, 0);
            c->RegistrarLogNFCe(kTracos, m, 0);
        }
    } fim{this, mmFita, retorno, Emails};
    // One line for each name and value. The lines are joined with CRLF and encoded as a single
    // text, unlike the other requests, which encode each value on its own.
    const QStringList linhas = {QStringLiteral("EmailDestinatario=") + Emails, QStringLiteral("ChaveNota=") + Chave_Acesso,
                                QStringLiteral("EmailCCo="), QStringLiteral("EmailCC="),
                                TipoEnvio == TTipoEnvioNFCe::teNFCE ? QStringLiteral("Assunto=Você recebeu uma NFC-e!")
                                                                    : QStringLiteral("Assunto=Você recebeu uma NF-e!"),
                                TipoEnvio == TTipoEnvioNFCe::teNFCE ? QStringLiteral("Texto=Segue em anexo o XML e o PDF da NFC-e")
                                                                    : QStringLiteral("Texto=Segue em anexo o XML e o PDF da NF-e"),
                                QStringLiteral("AnexaPDF=1")};
    retorno = Servico().PostTexto(QStringLiteral("/DizadazAVODoz/") + CaminhoCupom(TipoEnvio) + QStringLiteral("/email"),
                                  CodificaURL(linhas.join(QStringLiteral("\r\n"))));
    Servico().validaException(retorno);
}

// The filter asks for authorised documents only, so a coupon in another situation yields no XML
// and the caller reports that none was recovered.
QString TCupomEDoc::consultarXmlDestinatarioNFCe(const QString &chave, TTipoEnvioNFCe tipo)
{
    const bool nfce = tipo == TTipoEnvioNFCe::teNFCE;
    const QString retorno = Servico().Get(
        QStringLiteral("/DizadazAVODoz/") + CaminhoCupom(tipo) + QStringLiteral("/consulta?&Campos=xmldestinatario&Visao=")
        + (nfce ? QStringLiteral("TspdNFCe") : QStringLiteral("TspdNFe")) + QStringLiteral("&Filtro=chave=") + CodificaURL(chave)
        + QStringLiteral("+and+situacao=AUTORIZADA&Limite=100&Inicio=0&Ordem=handle desc"));
    Servico().validaException(retorno);
    // The line break goes first, so that the end of the CDATA wrapping is at the end of the text
    // when it is removed.
    return TClienteEDoc::removeCDATA(SemFimDeLinha(retorno));
}

// Fetches the authorised XML, writes it to the console's temporary folder and offers to open it.
// The coupon's row is neither read nor changed; the id only appears in the question to the user.
void TCupomEDoc::RecuperarXMLNFCe(const QString &chave_acesso, QTextEdit *mmFita, double id_Cupom, TTipoEnvioNFCe TipoEnvio)
{
    if (chave_acesso.trimmed().isEmpty())
        return;
    Log(mmFita, kTracos);
    Log(mmFita, QStringLiteral("Recuperando o xml..."));
    // Ends the log block on each of the exits below, the exceptions from the query and from the
    // file included.
    struct Fim {
        TCupomEDoc *c;
        QTextEdit *m;
        ~Fim() { c->RegistrarLogNFCe(kTracos, m, 0); }
    } fim{this, mmFita};
    const QString xml = consultarXmlDestinatarioNFCe(chave_acesso, TipoEnvio);
    // A blank answer leaves no file behind, since the file is opened only after this test.
    if (xml.trimmed().isEmpty()) {
        Log(mmFita, QStringLiteral("  Não foi possível recuperar o xml."));
        return;
    }
    // The key names the file: only its digits, so that no answer can pick another folder.
    QString nome;
    for (const QChar ch : chave_acesso)
        if (ch.isDigit())
            nome += ch;
    const QString arquivo = m_console->GetNomeDiretorioTemp() + nome + QStringLiteral(".xml");
    // Truncate replaces a file left by an earlier recovery of the same key. Both opening and
    // writing are checked, and a failure raises before the user is asked to view the file.
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(xml.toUtf8()) < 0)
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo ") + arquivo);
    f.close();
    Log(mmFita, QStringLiteral("   Arquivo xml gerado em: ") + arquivo);
    if (MessageDlg(QStringLiteral("Deseja visualizar o arquivo XML referente ao cupom nº %1?").arg(qint64(id_Cupom)),
                   mtConfirmation, {mbYes, mbNo}) == mrYes)
        AbreArquivo(arquivo);
}

// Fills the box from a list separated by ";" and drops blank entries: "Queda; ;Sem rede" adds
// "Queda" and "Sem rede". The entries are added to what the box already holds.
void TCupomEDoc::CarregarMotivosContingenciaNFCe(TComboBox *Combo)
{
    if (!Q_Parametros_NFCe_DBE->Active())
        return;
    for (const QString &motivo : Parametro(QStringLiteral("EDOC_MOTIVOS_CONTINGENCIA")).split(QLatin1Char(';')))
        if (!motivo.trimmed().isEmpty())
            Combo->Items->Add(motivo.trimmed());
    // No reason is preselected, so the user has to choose one; validarSituacaoEnvioNFCe refuses a
    // contingency send without it.
    Combo->SetItemIndex(-1);
}

}  // namespace edoc
