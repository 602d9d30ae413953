// The NF-e text file: one line per record, the tag and every field each followed by "|", lines
// ended by a single carriage return (also the last one), Latin-1 text without accents.
#include "U_NFeArquivoTexto.h"

#include "ComCtrls.h"
#include "DateTime.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "Rotinas.h"
#include "StdCtrls.h"
#include "TField.h"
#include "TQuery.h"
#include "U_ERP_ClausulaIn.h"
#include "U_ERP_Sessao.h"
#include "U_NFeArquivoTextoDados.h"
#include "U_NFeConferencia.h"
#include "U_ERP_Arquivos.h"
#include "U_Preview.h"
#include "U_AmbienteNFe.h"

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QTableWidget>
#include <QVBoxLayout>

#include <limits>

namespace {

Q_LOGGING_CATEGORY(lcArquivo, "erp.edoc.arquivotexto")

const QChar CR(13);

using TLinha = TF_NFe::TLinha;

QString valor(const TLinha &linha, const QString &coluna)
{
    for (const auto &c : linha)
        if (c.first.compare(coluna, Qt::CaseInsensitive) == 0)
            return c.second;
    return {};
}

// "TAG|field|field|...|" + CR.
QString registro(const QString &tag, const QStringList &campos)
{
    QString s = tag + QLatin1Char('|');
    for (const QString &c : campos)
        s += c + QLatin1Char('|');
    return s + CR;
}

QString registro(const TLinha &linha, const QString &tag, std::initializer_list<const char *> colunas)
{
    QStringList campos;
    for (const char *c : colunas)
        campos << valor(linha, QString::fromLatin1(c));
    return registro(tag, campos);
}

int comoNumero(const QString &texto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? n : -1;
}

// The columns of the current row of a query.
TLinha linhaDe(TQuery &q)
{
    TLinha l;
    for (int i = 0; i < q.FieldCount(); ++i) {
        TField *f = q.Fields[i];
        l << qMakePair(f->FieldName(), f->AsString());
    }
    return l;
}

template <class F>
auto guardado(const QString &prefixo, F &&f)
{
    try {
        return f();
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &e) {
        throw Exception(prefixo + CR + e.Message());
    }
}

QString semReservados(QString s)
{
    static const QString kReservados = QStringLiteral("\\/:*?\"<>|");
    for (const QChar c : kReservados)
        s.remove(c);
    return s;
}

QString numeroTexto(double n) { return QString::number(qint64(n)); }

}  // namespace

// ---- the records of one invoice ------------------------------------------------------------------

QStringList TF_NFe::montaNota(const TLinha &n, const QList<TLinha> &itens, const QList<TLinha> &titulos,
                              const QString &tpnf, const QString &numero, const QString &observacao)
{
    const bool saida = tpnf == QLatin1String("F");
    QStringList l;
    l << registro(n, QStringLiteral("A"), {"versao", "id"});
    l << registro(QStringLiteral("B"), {valor(n, "cUF"), valor(n, "cNF"), valor(n, "natOp"), valor(n, "indPag"),
                                        valor(n, "mod"), valor(n, "serie"), numero, valor(n, "dEmi"), valor(n, "dSaiEnt"),
                                        valor(n, "tpNF"), valor(n, "cMunFG"), valor(n, "tpImp"), valor(n, "tpEmis"),
                                        valor(n, "cDV"), valor(n, "tpAmb"), valor(n, "finNFe"), valor(n, "procEmi"),
                                        valor(n, "verProc")});
    l << registro(n, QStringLiteral("C"), {"xNome", "xFant", "IE", "IEST", "IM", "CNAE"});
    l << registro(n, QStringLiteral("C02"), {"CNPJ"});
    l << registro(n, QStringLiteral("C05"),
                  {"xLgr", "nro", "xCpl", "xBairro", "cMun", "xMun", "UF", "CEP", "cPais", "xPais", "fone"});
    l << registro(n, QStringLiteral("E"), {"xNomedest", "IEdest", "ISUF"});
    l << registro(n, QStringLiteral("E") + valor(n, "TAG_E02_03"), {"CNPJdest"});
    l << registro(n, QStringLiteral("E05"), {"xLgrdest", "nrodest", "xCpldest", "xBairrodest", "cMundest", "xMundest",
                                              "UFdest", "CEPdest", "cPaisdest", "xPaisdest", "fonedest"});
    if (saida && !valor(n, "sequencial_local_entrega").trimmed().isEmpty())
        l << registro(n, QStringLiteral("G"), {"CNPJentr", "xLgrentr", "nroentr", "xCplentr", "xBairroentr", "cMunentr",
                                                "xMunentr", "UFentr"});
    for (const TLinha &i : itens) {
        l << registro(i, QStringLiteral("H"), {"nItem", "infAdProd"});
        l << registro(i, QStringLiteral("I"), {"cProd", "cEAN", "xProd", "NCM", "EX_TIPI", "genero", "CFOP", "uCom", "qCom",
                                                "vUnCom", "vProd", "cEANtrib", "uTrib", "qTrib", "vUnTrib", "vFrete", "vSeg",
                                                "vDesc"});
        l << registro(QStringLiteral("M"), {}) << registro(QStringLiteral("N"), {});
        // ICMS by situation; a situation the file has no fields for is written alone (the record
        // always ends, so the next one starts its own line).
        const QString cst = valor(i, "CST");
        QStringList icms = {valor(i, "orig")};
        auto mais = [&](std::initializer_list<const char *> colunas) {
            for (const char *c : colunas)
                icms << valor(i, QString::fromLatin1(c));
        };
        const int cstNumero = comoNumero(cst);
        if (cst == QLatin1String("00"))
            mais({"CST", "modBC", "vBC", "pICMS", "vICMS"});
        else if (cst == QLatin1String("10"))
            mais({"CST", "modBC", "vBC", "pICMS", "vICMS", "modBCST", "pMVast", "pRedBCST", "vBCST", "pICMSST", "vICMSST"});
        else if (cst == QLatin1String("20") || cst == QLatin1String("51"))
            mais({"CST", "modBC", "pRedBC", "vBC", "pICMS", "vICMS"});
        else if (cst == QLatin1String("30"))
            mais({"CST", "modBCST", "pMVast", "pRedBCST", "vBCST", "pICMSST", "vICMSST"});
        else if (cstNumero == 40 || cstNumero == 41 || cstNumero == 50)
            mais({"CST"});
        else if (cst == QLatin1String("60"))
            mais({"CST", "vBCST", "vICMSST"});
        else if (cst == QLatin1String("70") || cst == QLatin1String("90"))
            mais({"CST", "modBC", "pRedBC", "vBC", "pICMS", "vICMS", "modBCST", "pMVast", "pRedBCST", "vBCST", "pICMSST",
                  "vICMSST"});
        else {
            qCWarning(lcArquivo) << "ICMS situation without fields in the NF-e text file:" << cst;
            mais({"CST"});
        }
        l << registro(QStringLiteral("N") + valor(i, "TAG_N"), icms);
        if (valor(i, "CRIA_TAG_O") == QLatin1String("SIM")) {
            l << registro(i, QStringLiteral("O"), {"clEnq", "CNPJProd", "cSelo", "qSelo", "cEnq"});
            const int ipi = comoNumero(valor(i, "CST_IPI"));
            if (ipi == 0 || ipi == 49 || ipi == 50 || ipi == 99) {
                l << registro(i, QStringLiteral("O") + valor(i, "TAG_O07_O08"), {"CST_IPI", "vIPI"});
                l << registro(i, QStringLiteral("O10"), {"vBCIPI", "pIPI"});
            } else {
                l << registro(i, QStringLiteral("O") + valor(i, "TAG_O07_O08"), {"CST_IPI"});
            }
        }
        // PIS and COFINS by situation, the same way.
        auto contribuicao = [&](const QString &grupo, const QString &tag, const char *cstColuna,
                                std::initializer_list<const char *> tributado, std::initializer_list<const char *> quantidade,
                                std::initializer_list<const char *> outros, const QString &extra,
                                std::initializer_list<const char *> extraColunas) {
            l << registro(grupo, {});
            const int sit = comoNumero(valor(i, QString::fromLatin1(cstColuna)));
            if (sit == 1 || sit == 2)
                l << registro(i, grupo + tag, tributado);
            else if (sit == 3)
                l << registro(i, grupo + tag, quantidade);
            else if (sit == 4 || sit == 6 || sit == 7 || sit == 8 || sit == 9)
                l << registro(i, grupo + tag, {cstColuna});
            else if (sit == 99) {
                l << registro(i, grupo + tag, outros);
                l << registro(i, extra, extraColunas);
            } else {
                qCWarning(lcArquivo) << "PIS/COFINS situation without fields in the NF-e text file:" << sit;
                l << registro(i, grupo + tag, {cstColuna});
            }
        };
        contribuicao(QStringLiteral("Q"), valor(i, "TAG_Q"), "CST_PIS", {"CST_PIS", "vBC_PIS", "pPIS", "vPIS"},
                     {"CST_PIS", "qBCProd", "vAliqProd", "vPIS"}, {"CST_PIS", "vPIS"}, QStringLiteral("Q07"),
                     {"vBC_PIS", "pPIS"});
        if (comoNumero(valor(i, "CST_PIS")) != 7) {
            l << registro(i, QStringLiteral("R"), {"vPIS"});
            l << registro(i, QStringLiteral("R02"), {"vBC_PIS", "pPIS"});
        }
        contribuicao(QStringLiteral("S"), valor(i, "TAG_S"), "CST_CONFINS",
                     {"CST_CONFINS", "vBC_COFINS", "pCOFINS", "vCOFINS"},
                     {"CST_CONFINS", "qBCProd_COFINS", "vAliqProd_COFINS", "vCOFINS"}, {"CST_CONFINS", "vCOFINS"},
                     QStringLiteral("S07"), {"vBC_COFINS", "pCOFINS"});
    }
    l << registro(QStringLiteral("W"), {});
    l << registro(n, QStringLiteral("W02"), {"vBC_ICMS", "vICMS", "vBCST_ICMS", "vST", "vProd", "vFrete", "vSeg", "vDesc",
                                              "vII", "vIPI", "vPIS", "vCOFINS", "vOutro", "vNF"});
    l << registro(n, QStringLiteral("X"), {"modFrete"});
    QString ie = valor(n, "IE_TRANS");
    if (ie == QLatin1String("ISENTO"))
        ie = QStringLiteral(" ");
    l << registro(QStringLiteral("X03"), {valor(n, "xNome_TRANS"), ie, valor(n, "xEnder_TRANS"), valor(n, "UF_TRANS"),
                                          valor(n, "xMun_TRANS")});
    // The carrier's document already holds its tag and number ("X04|" + CNPJ, "X05|" + CPF).
    l << valor(n, "CPF_CNPJ_TRANS") + QLatin1Char('|') + CR;
    l << registro(n, QStringLiteral("X18"), {"placa", "UF_placa", "RNTC"});
    l << registro(n, QStringLiteral("X26"), {"qVol", "esp", "marca", "nVol", "pesoL", "pesoB"});
    if (saida) {
        l << registro(n, QStringLiteral("X33"), {"nLacre"});
        l << registro(QStringLiteral("Y"), {});
        const TLinha primeiro = titulos.isEmpty() ? TLinha() : titulos.first();
        l << registro(primeiro, QStringLiteral("Y02"), {"NFAT", "VORIG", "VDESC", "VLIQ"});
        for (const TLinha &t : titulos)
            l << registro(t, QStringLiteral("Y07"), {"NDup", "DVenc", "VDup"});
    }
    l << registro(QStringLiteral("Z"), {valor(n, "infAdFisco"), valor(n, "infCpl") + observacao});
    return l;
}

// ---- the form -------------------------------------------------------------------------------------

TF_NFe::TF_NFe(QObject *AOwner) : TForm(AOwner)
{
    SetName(QStringLiteral("F_NFe"));
    SetCaption(QStringLiteral(" Nota Fiscal Eletrônica"));
    resize(420, 150);
    auto *v = new QVBoxLayout(this);
    lblBuscandoNFs = new TLabel(this, QStringLiteral("lblBuscandoNFs"), QStringLiteral("Buscando dados das Notas Fiscais"));
    lblMontandoNFe = new TLabel(this, QStringLiteral("lblMontandoNFe"), QStringLiteral("Montando estrutura do arquivo NFe"));
    lblGravandoNFe = new TLabel(this, QStringLiteral("lblGravandoNFe"), QStringLiteral("Gravando arquivo NFe"));
    GaugeProgressao = new TProgressBar(this, QStringLiteral("GaugeProgressao"));
    for (QWidget *w : std::initializer_list<QWidget *>{lblBuscandoNFs, lblMontandoNFe, lblGravandoNFe, GaugeProgressao})
        v->addWidget(w);
}

void TF_NFe::passo(TLabel *atual, TLabel *anterior)
{
    if (anterior)
        anterior->SetBold(false);
    if (atual) {
        atual->setVisible(true);
        atual->SetBold(true);
    }
    QApplication::processEvents();
}

void TF_NFe::gerarNFe(const TNronf &nronf, int count, const QString &tpnf, double nfini, int funcaoEmissor)
{
    m_arquivo.clear();
    const bool saida = tpnf == QLatin1String("F");
    if (!saida && tpnf != QLatin1String("ES"))
        throw Exception(QStringLiteral("Tipo de nota inválido para o arquivo NF-e: ") + tpnf);
    count = std::clamp(count, 0, 200);

    // 1. The settings of the current company.
    TQuery param;
    param.SQL.SetText(QStringLiteral(
        "SELECT /*PRG #8110*/ PASTA_DESTINO_NFE, trim(IP_NFE) AS IP_NFE,\n"
        "       trim(PORTA_NFE::text) AS PORTA_NFE, TIPO_EMISSOR, IMPRIME_DANFE_CONFERENCIA\n"
        "  FROM ERP_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA"));
    param.ParamByName(QStringLiteral("EMPRESA"))->SetAsLargeInt(EmpresaAtual().toLongLong());
    param.Open();
    const QString pasta = param.FieldByName(QStringLiteral("PASTA_DESTINO_NFE"))->AsString().trimmed();
    const int ambiente = LeAmbienteNFe(EmpresaAtual().toLongLong()).ambiente;
    const int tipoEmissor = param.FieldByName(QStringLiteral("TIPO_EMISSOR"))->AsInteger();
    const int imprimeConferencia = param.FieldByName(QStringLiteral("IMPRIME_DANFE_CONFERENCIA"))->AsInteger();
    const QString ipNFe = param.FieldByName(QStringLiteral("IP_NFE"))->AsString().trimmed();
    const QString portaNFe = param.FieldByName(QStringLiteral("PORTA_NFE"))->AsString().trimmed();

    GaugeProgressao->setMaximum(std::max(count, 1));
    GaugeProgressao->setValue(0);
    lblBuscandoNFs->SetCaption(count < 2 ? QStringLiteral("Buscando dados da Nota Fiscal")
                                         : QStringLiteral("Buscando dados das Notas Fiscais"));
    for (TLabel *l : {lblBuscandoNFs, lblMontandoNFe, lblGravandoNFe})
        l->setVisible(false);

    // 2. The selection (key list 1) and the found invoices, in input order.
    LimpaClausulaIn(1);
    TMnota selecionadas;
    for (int i = 1; i <= count; ++i) {
        InsereClausulaIn(1, nronf[i]);
        TQuery q;
        q.SQL.SetText(saida ? QStringLiteral(
            "SELECT /*PRG #8110*/ N.SEQUENCIAL_NOTA_SAIDA, lpad(N.NOTA_SAIDA::text, 9, '0') AS NOTA,\n"
            "       lpad(coalesce(N.SERIE, ''), 3, '0') AS SERIE,\n"
            "       substr(C.CODIGO_CLIENTE || ' - ' || C.RAZAO_SOCIAL, 1, 40) AS DESTINATARIO\n"
            "  FROM ERP_MAT.NOTA_SAIDA N JOIN ERP_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n"
            " WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQ")
                            : QStringLiteral(
            "SELECT /*PRG #8110*/ N.SEQUENCIAL_NOTA_ENTRADA, lpad(N.NOTA_ENTRADA::text, 9, '0') AS NOTA,\n"
            "       lpad(coalesce(N.SERIE, ''), 3, '0') AS SERIE,\n"
            "       substr(concat(T.ID_ENTIDADE, ' - ', T.NOME), 1, 40) AS DESTINATARIO\n"
            "  FROM ERP_MAT.NOTA_ENTRADA N\n"
            "  LEFT JOIN ERP_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR\n"
            "  LEFT JOIN ERP_VEN.ENTIDADE T ON T.ID_ENTIDADE = F.ID_ENTIDADE\n"
            " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :SEQ"));
        q.ParamByName(QStringLiteral("SEQ"))->SetAsLargeInt(nronf[i]);
        q.Open();
        if (!q.IsEmpty())
            // The invoice's electronic document (an outgoing invoice's, or the entry NF-e of an own
            // incoming invoice), built or brought up to date while it is still in typing before
            // the invoice queries read it, so that the console has it to send.
            guardado(QStringLiteral(" - Erro ao gerar a NF-e da nota: "), [&] {
                TQuery gera;
                gera.SQL.SetText(QStringLiteral("SELECT /*PRG #8110*/ erp_nfe.pkg_nota_fiscal__gerar_nfe(:SEQ, :ORIGEM, 1)"));
                gera.ParamByName(QStringLiteral("SEQ"))->SetAsLargeInt(nronf[i]);
                gera.ParamByName(QStringLiteral("ORIGEM"))->SetAsString(tpnf);
                gera.ExecSQL();
            });
        if (!q.IsEmpty())
            selecionadas << TLinhaNota{QString::number(nronf[i]), q.FieldByName(QStringLiteral("NOTA"))->AsString(),
                                       q.FieldByName(QStringLiteral("SERIE"))->AsString(),
                                       q.FieldByName(QStringLiteral("DESTINATARIO"))->AsString()};
    }

    // 3. The invoices the file can carry.
    TQuery Q_NF, Q_NFItem, Q_infCpl, Q_Titulo;
    Q_NF.SQL.SetText(saida ? edoc::arquivotexto::SqlNotasSaida() : edoc::arquivotexto::SqlNotasEntrada());
    Q_NFItem.SQL.SetText(saida ? edoc::arquivotexto::SqlItensSaida() : edoc::arquivotexto::SqlItensEntrada());
    Q_infCpl.SQL.SetText(edoc::arquivotexto::SqlObservacoes());
    Q_Titulo.SQL.SetText(edoc::arquivotexto::SqlTitulos());
    passo(lblBuscandoNFs, nullptr);
    guardado(QStringLiteral(" - Erro ao selecionar os dados da(s) nota(s): "), [&] { Q_NF.Open(); });

    QStringList processadas;
    double menor = 999999999, maior = 0;
    QString arquivoTexto, sufixoRomaneio;
    int notasNoArquivo = 0;
    if (!Q_NF.IsEmpty()) {
        if (funcaoEmissor == 1)
            Show();
        passo(lblMontandoNFe, lblBuscandoNFs);
        LimpaClausulaIn(2);
        int posicao = 0;
        for (Q_NF.First(); !Q_NF.Eof(); Q_NF.Next(), ++posicao) {
            const qint64 seq = Q_NF.FieldByName(QStringLiteral("SEQUENCIAL_NOTA"))->AsLargeInt();
            if (!Q_NF.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->IsNull())
                InsereClausulaIn(2, Q_NF.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsLargeInt());
            if (tipoEmissor == 1)
                continue;
            GaugeProgressao->setValue(GaugeProgressao->value() + 1);
            processadas << QString::number(seq);
            // The observation rows, each followed by a blank, at most 4344 characters (incoming
            // invoices have none).
            QString observacao;
            if (saida)
            guardado(QStringLiteral(" - Erro ao selecionar as informações adicionais da nota: "), [&] {
                Q_infCpl.Close();
                Q_infCpl.ParamByName(QStringLiteral("SEQUENCIAL_NOTA"))->SetAsLargeInt(seq);
                Q_infCpl.ParamByName(QStringLiteral("CODIGO_EMPRESA"))
                    ->SetAsLargeInt(Q_NF.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt());
                Q_infCpl.ParamByName(QStringLiteral("TPNF"))->SetAsString(tpnf);
                Q_infCpl.Open();
                for (; !Q_infCpl.Eof(); Q_infCpl.Next())
                    observacao += Q_infCpl.FieldByName(QStringLiteral("OBSERVACAO"))->AsString() + QLatin1Char(' ');
            });
            observacao = observacao.left(4344);
            // In homologation the caller's form numbers replace the invoices' own numbers.
            const double numero = (saida && nfini > -1 && ambiente == 2) ? nfini + posicao
                                                                : Q_NF.FieldByName(QStringLiteral("nNF"))->AsFloat();
            if (tipoEmissor != 2)
                continue;
            menor = std::min(menor, numero);
            maior = std::max(maior, numero);
            QList<TLinha> itens, titulos;
            guardado(QStringLiteral(" - Erro ao selecionar os dados do(s) item(ns) da nota: "), [&] {
                Q_NFItem.Close();
                Q_NFItem.ParamByName(QStringLiteral("SEQUENCIAL_NOTA"))->SetAsLargeInt(seq);
                Q_NFItem.Open();
                for (; !Q_NFItem.Eof(); Q_NFItem.Next())
                    itens << linhaDe(Q_NFItem);
            });
            if (saida)
            guardado(QStringLiteral(" - Erro ao selecionar as informações do(s) título(s): "), [&] {
                Q_Titulo.Close();
                Q_Titulo.ParamByName(QStringLiteral("SEQUENCIAL_NOTA"))->SetAsLargeInt(seq);
                Q_Titulo.ParamByName(QStringLiteral("NFAT"))->SetAsString(numeroTexto(numero));
                Q_Titulo.Open();
                for (; !Q_Titulo.Eof(); Q_Titulo.Next())
                    titulos << linhaDe(Q_Titulo);
            });
            if (saida)
                sufixoRomaneio =
                    QStringLiteral("(Romaneio_%1)").arg(Q_NF.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsString());
            const QString nota = RetiraCaracteresEspeciais(
                montaNota(linhaDe(Q_NF), itens, titulos, tpnf, numeroTexto(numero), observacao).join(QString()));
            guardado(QStringLiteral(" - Erro ao registro de log: "), [&] {
                TQuery copia;
                const QString tabela = saida ? QStringLiteral("ARQUIVO_TEXTO_NFE") : QStringLiteral("ARQUIVO_TEXTO_NFE_ENTRADA");
                const QString chave = saida ? QStringLiteral("SEQUENCIAL_NOTA_SAIDA") : QStringLiteral("SEQUENCIAL_NOTA_ENTRADA");
                copia.SQL.SetText(QStringLiteral(
                    "INSERT INTO /*PRG #8110*/ ERP_MAT.%1 (%2, NFE, DATA_CRIACAO, USUARIO_CRIACAO)\n"
                    "VALUES (:SEQ, :NFE, LOCALTIMESTAMP(0), upper(session_user))\n"
                    "ON CONFLICT (%2) DO UPDATE\n"
                    "   SET NFE = EXCLUDED.NFE, DATA_CRIACAO = EXCLUDED.DATA_CRIACAO, USUARIO_CRIACAO = EXCLUDED.USUARIO_CRIACAO")
                                      .arg(tabela, chave));
                copia.ParamByName(QStringLiteral("SEQ"))->SetAsLargeInt(seq);
                copia.ParamByName(QStringLiteral("NFE"))->SetAsString(QStringLiteral("NOTA FISCAL|1|") + CR + nota);
                copia.ExecSQL();
            });
            arquivoTexto += nota;
            ++notasNoArquivo;
        }

        // 7. The file, whole or not at all.
        passo(lblGravandoNFe, lblMontandoNFe);
        if (tipoEmissor == 2 && notasNoArquivo > 0) {
            const QString nome = QStringLiteral("NFe_%1-%2_%3_%4%5.txt")
                                     .arg(numeroTexto(menor), numeroTexto(maior), semReservados(UsuarioAtual()),
                                          FormatDateTime(QStringLiteral("ddmmyyyyhhnnss"), DataHoraServidor()),
                                          semReservados(sufixoRomaneio));
            const QString caminho = QDir(pasta).filePath(nome);
            QSaveFile arquivo(caminho);
            if (!arquivo.open(QIODevice::WriteOnly))
                throw Exception(arquivo.errorString());
            const QByteArray bytes =
                (QStringLiteral("NOTA FISCAL|%1|").arg(notasNoArquivo) + CR + arquivoTexto).toLatin1();
            if (arquivo.write(bytes) != bytes.size() || !arquivo.commit())
                throw Exception(QStringLiteral(" - Erro ao salvar o arquivo: ") + nome + CR + QStringLiteral("Verifique se o caminho ")
                                + pasta + QStringLiteral(" está acessível.") + CR + arquivo.errorString());
            m_arquivo = caminho;
            MessageDlg(QStringLiteral("Arquivo ") + nome + QStringLiteral(" gerado com sucesso!") + CR
                           + QStringLiteral("Salvo em: ") + pasta,
                       mtInformation, {mbOK});
        }
        lblGravandoNFe->SetBold(false);
    }

    // 8. The selected invoices left out of the file.
    if (tipoEmissor == 2) {
        TMnota naoGeradas;
        for (const TLinhaNota &s : selecionadas)
            if (!processadas.contains(s[0]))
                naoGeradas << TLinhaNota{s[0], QStringLiteral("Nota: ") + s[1], QStringLiteral("Série: ") + s[2],
                                         QStringLiteral("Destinatário: ") + s[3]};
        if (!naoGeradas.isEmpty()) {
            auto *msg = CreateForm<TF_NFe_Msg>(this);
            msg->preencher_grid(naoGeradas, int(naoGeradas.size()));
            msg->ShowModal();
            msg->Free();
        }
    }
    Close();

    // The conference print of the invoices handed over and, for the web emitter, its page.
    if (funcaoEmissor == 1 && imprimeConferencia == 1) {
        edoc::TRelatorioConferenciaNFe Relatorio;
        if (Relatorio.QuantidadeNotas() > 0) {
            auto *preview = CreateForm<TF_Preview>(this);
            struct Libera {
                TF_Preview *p;
                ~Libera() { p->Free(); }
            } libera{preview};
            preview->Execute(&Relatorio);
            if (tipoEmissor == 1
                && MessageDlg(QStringLiteral("NF-e(s) gerada(s) com sucesso!") + CR + QStringLiteral("Deseja transmití-la(s)?"),
                              mtConfirmation, {mbYes, mbNo}) == mrYes)
                AbreEndereco(QStringLiteral("http://") + ipNFe + QLatin1Char(':') + portaNFe + QStringLiteral("/erp-nfe/"));
        }
    }
    LimpaClausulaIn(2);
}

// ---- the not-written list -----------------------------------------------------------------------

TF_NFe_Msg::TF_NFe_Msg(QObject *AOwner) : TForm(AOwner)
{
    SetName(QStringLiteral("F_NFe_Msg"));
    SetCaption(QStringLiteral("Atenção"));
    resize(520, 233);
    auto *v = new QVBoxLayout(this);
    v->addWidget(new TLabel(this, QStringLiteral("Label1"), QStringLiteral("Não foi gerado arquivo NF-e para a(s) nota(s) abaixo:")));
    StringGrid1 = new QTableWidget(0, 3, this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    StringGrid1->setColumnWidth(0, 100);
    StringGrid1->setColumnWidth(1, 60);
    StringGrid1->setColumnWidth(2, 326);
    v->addWidget(StringGrid1);
    GroupDica = new QGroupBox(QStringLiteral("Dica"), this);
    GroupDica->setObjectName(QStringLiteral("GroupDica"));
    auto *d = new QVBoxLayout(GroupDica);
    d->addWidget(new QLabel(QStringLiteral(
        "Possivelmente as notas acima não foram geradas por ausência de dados obrigatórios para a Nota Fiscal \n"
        "Eletrônica, por favor, verifique as seguintes situações:\n"
        "\n"
        "- No cadastro de Empresa/Cliente/Fornecedor, verifique se o campo CEP está relacionado a um CEP \n"
        "cadastrado no sistema;\n"
        "\n"
        "- No cadastro de CEP verifique se o campo Cidade está preenchido;"), GroupDica));
    v->addWidget(GroupDica);
    auto *h = new QHBoxLayout;
    btnDica = new TButton(this, QStringLiteral("btnDica"), QStringLiteral("Dica >>"));
    btnOK = new TButton(this, QStringLiteral("btnOK"), QStringLiteral("OK"));
    btnOK->ModalResult = mrOk;
    h->addWidget(btnDica);
    h->addStretch();
    h->addWidget(btnOK);
    v->addLayout(h);
    btnDica->OnClick = [this](TObject *s) { btnDicaClick(s); };
    OnShow = [this](TObject *s) { FormShow(s); };
}

void TF_NFe_Msg::preencher_grid(const TMnota &mtx_nota, int mtx_linha)
{
    StringGrid1->setRowCount(0);
    for (int r = 0; r < mtx_linha && r < mtx_nota.size(); ++r) {
        StringGrid1->insertRow(r);
        for (int c = 0; c < 3; ++c)
            StringGrid1->setItem(r, c, new QTableWidgetItem(mtx_nota[r][c + 1]));
    }
}

void TF_NFe_Msg::FormShow(TObject *)
{
    GroupDica->setVisible(false);
    btnDica->SetCaption(QStringLiteral("Dica >>"));
    setFixedHeight(233);
    btnDica->setFocus();
}

void TF_NFe_Msg::btnDicaClick(TObject *)
{
    const bool mostrar = !GroupDica->isVisible();
    GroupDica->setVisible(mostrar);
    btnDica->SetCaption(mostrar ? QStringLiteral("Dica <<") : QStringLiteral("Dica >>"));
    setFixedHeight(mostrar ? 370 : 233);
}
