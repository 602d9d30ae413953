// Coupon printing by the document service, by the PDV's print form: "E" the service prints on
// the PDV's printer, "L" the coupon's PDF is fetched and printed on the workstation, "P" the
// service's print manager prints it. A coupon sent as NF-e of model 55 is fetched as a PDF.
#include "U_NFCe.h"

#include "CodificaURL.h"
#include "Exceptions.h"
#include "U_ERP_Arquivos.h"

#include <QTextEdit>

namespace edoc {

namespace {

const QString kTracos = QStringLiteral("----------------------------------------");

// The local file of a key's PDF: the digits of the key only, so that no text can name another
// folder.
QString ArquivoPdf(TF_eDoc *console, const QString &chave)
{
    QString nome;
    for (const QChar c : chave)
        if (c.isDigit())
            nome += c;
    return console->GetNomeDiretorioTemp() + nome + QStringLiteral(".pdf");
}

}  // namespace

QString TCupomEDoc::ImprimirNFe_NFCeManagerEdoc(const QString &, const QString &chave_acesso, TTipoEnvioNFCe TipoEnvio,
                                                const QString &TipoImpressao)
{
    if (chave_acesso.trimmed().isEmpty())
        return {};
    const QString chave = CodificaURL(chave_acesso);
    const QString raiz = QStringLiteral("/DizadazAVODoz/");
    try {
        if (TipoEnvio != TTipoEnvioNFCe::teNFCE) {
            const QString endereco = Servico().Get(raiz + QStringLiteral("nfe/imprime?chavenota=") + chave
                                                   + QStringLiteral("&url=1&ModoImpressao=PDF"));
            const QString arquivo = ArquivoPdf(m_console, chave_acesso);
            BaixaPdfServico(Servico().ServerURL(), endereco, arquivo);
            AbreArquivo(arquivo);
            return {};
        }
        const QString forma = Parametro(QStringLiteral("FORMA_IMPRESSAO"));
        const bool segundaVia = TipoImpressao == QLatin1String("R");
        if (forma == QLatin1String("E") && segundaVia) {
            const QString impressora = Parametro(QStringLiteral("NFCE_IMPRESSORA"));
            return Servico().Get(raiz + QStringLiteral("nfce/imprime?ChaveNota=") + chave + QStringLiteral("&Url=0")
                                 + QStringLiteral("&ModoImpressao=impressora")
                                 + (impressora.isEmpty() ? QString() : QStringLiteral("&Impressora=") + CodificaURL(impressora))
                                 + QStringLiteral("&quantidade=1&TextoLivre=SEGUNDA%20VIA"));
        }
        if (forma == QLatin1String("L")) {
            const QString endereco = Servico().Get(raiz + QStringLiteral("nfce/imprime?chavenota=") + chave
                                                   + (segundaVia ? QStringLiteral("&url=1&TextoLivre=SEGUNDA%20VIA")
                                                                 : QStringLiteral("&url=1")));
            const QString arquivo = ArquivoPdf(m_console, chave_acesso);
            BaixaPdfServico(Servico().ServerURL(), endereco, arquivo);
            ImprimeArquivo(arquivo);
            return {};
        }
        if (forma == QLatin1String("P") && segundaVia) {
            return Servico().Post(raiz + QStringLiteral("printmanager"),
                                  {QStringLiteral("chave=") + chave, QStringLiteral("Visao=TspdNFCe"),
                                   QStringLiteral("sincronizadopm=0"),
                                   QStringLiteral("cnpj=") + CodificaURL(Parametro(QStringLiteral("CNPJ"))),
                                   QStringLiteral("grupo=") + CodificaURL(Parametro(QStringLiteral("EDOC_GRUPO")))});
        }
        return {};
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &e) {
        throw Exception(e.Message());
    }
}

void TCupomEDoc::ImprimirNFCe(const QString &chave_acesso, QTextEdit *)
{
    ImprimirNFe_NFCeManagerEdoc(QString(), chave_acesso, TTipoEnvioNFCe::teNFCE, QStringLiteral("R"));
}

void TCupomEDoc::PreviewNFCe(const QString &chave_acesso, QTextEdit *mmFita)
{
    // Memo lines only: the coupon's database log is not touched.
    RegistrarLogNFCe(kTracos, mmFita, 0);
    RegistrarLogNFCe(QStringLiteral("  Gerando PDF..."), mmFita, 0);
    ImprimirNFe_NFCeManagerEdoc(QString(), chave_acesso, TTipoEnvioNFCe::TeNFE, QStringLiteral("I"));
    AbreArquivo(ArquivoPdf(m_console, chave_acesso));
    RegistrarLogNFCe(kTracos, mmFita, 0);
}

}  // namespace edoc
