// DANFE printing and preview from the console. An authorised NF-e (or one issued in contingency)
// is rendered by the service: printed on a printer the service knows, or handed back as a PDF
// that the console downloads, merges and prints or opens. Any other invoice is shown by the
// console's own conference report (a simplified DANFE "para Conferência", or "Cancelado").
#include "U_eDoc.h"

#include "Buttons.h"
#include "CodificaURL.h"
#include "DateTime.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "Format.h"
#include "HttpClient.h"
#include "StdCtrls.h"
#include "TField.h"
#include "TQuery.h"
#include "U_ERP_Arquivos.h"
#include "U_ERP_ClausulaIn.h"
#include "U_ERP_Consultas.h"
#include "U_Preview.h"
#include "U_CTeTransmissao.h"
#include "U_MDFeDocumento.h"
#include "U_NFSe.h"
#include "U_eDocServico.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QUrl>

namespace {

struct Botoes {
    TF_eDoc *f;
    explicit Botoes(TF_eDoc *form) : f(form) { f->habilitaBotoesOperacao(false, false); }
    ~Botoes() { f->habilitaBotoesOperacao(true, false); }
};

bool imprimivelNFe(TDataSet *s)
{
    return s->FieldByName(QStringLiteral("SITUACAO"))->AsString() == QLatin1String("A")
        || s->FieldByName(QStringLiteral("FORMA_EMISSAO"))->AsInteger() != 1;
}

// The conference report: one page per invoice of key list 5.
class RelatorioConferencia : public TRelatorio {
public:
    QStringList legenda = {QStringLiteral("Documento"), QStringLiteral("para"), QStringLiteral("Conferência")};

    QString TituloRelatorio() const override { return QStringLiteral("DANFE ") + legenda.join(QLatin1Char(' ')); }
    int QuantidadePaginas() override
    {
        if (!m_lido)
            Le();
        return int(m_notas.size());
    }
    QPageLayout LayoutPagina(int) override
    {
        return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
    }
    void DesenhaPagina(QPainter &p, int pagina) override
    {
        const Nota &n = m_notas.at(pagina);
        QFont f = p.font();
        f.setPointSizeF(9);
        p.setFont(f);
        const int x = 30, largura = 734;
        p.drawRect(x, 30, largura, 90);
        QFont titulo = f;
        titulo.setBold(true);
        titulo.setPointSizeF(12);
        p.setFont(titulo);
        p.drawText(QRect(x + 5, 35, 400, 20), n.emitente);
        p.drawText(QRect(x + 500, 35, 230, 80), Qt::AlignCenter, QStringLiteral("DANFE\n") + legenda.join(QLatin1Char('\n')));
        p.setFont(f);
        p.drawText(QRect(x + 5, 60, 480, 55), Qt::TextWordWrap,
                   QStringLiteral("Nº %1  Série %2\nEmissão: %3\nChave de Acesso: %4").arg(n.numero, n.serie, n.emissao, n.chave));
        p.drawRect(x, 125, largura, 45);
        p.drawText(QRect(x + 5, 128, largura - 10, 40), Qt::TextWordWrap,
                   QStringLiteral("DESTINATÁRIO: %1\nSituação: %2").arg(n.destinatario, n.situacao));
        int y = 180;
        p.drawText(QRect(x, y, largura, 15), QStringLiteral("Código  Descrição  Quantidade  Unidade  Valor Total"));
        y += 18;
        for (const QString &item : n.itens) {
            p.drawText(QRect(x, y, largura, 15), item);
            y += 15;
            if (y > 1000)
                break;
        }
        p.drawRect(x, 1040, largura, 30);
        p.drawText(QRect(x + 5, 1045, largura - 10, 20), QStringLiteral("VALOR TOTAL DA NOTA: %1").arg(n.total));
    }

private:
    struct Nota {
        QString emitente, numero, serie, emissao, chave, destinatario, situacao, total;
        QStringList itens;
    };
    void Le()
    {
        m_lido = true;
        TQuery q;
        q.SQL.SetText(QStringLiteral(R"SQL(
SELECT N.ID_NOTA_FISCAL, E.RAZAO_SOCIAL AS EMITENTE, N.NUMERO_DOCUMENTO, N.SERIE, N.DATA_EMISSAO, N.CHAVE_ACESSO,
       N.NOME_DEST, ERP_NFE.DESCRICAO_SITUACAO(N.SITUACAO) AS SITUACAO, NVL(N.VALOR_TOTAL, S.VALOR_TOTAL) AS VALOR_TOTAL, S.SEQUENCIAL_NOTA_SAIDA
  FROM ERP_NFE.NOTA_FISCAL N
  LEFT JOIN ERP_MAT.NOTA_SAIDA S ON S.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL
  LEFT JOIN ERP_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA
 WHERE N.ID_NOTA_FISCAL IN (SELECT NUMERO FROM ERP.CLAUSULA_IN WHERE CHAVE = 5)
 ORDER BY N.NUMERO_DOCUMENTO)SQL"));
        q.Open();
        for (; !q.Eof(); q.Next()) {
            Nota n;
            n.emitente = q.FieldByName(QStringLiteral("EMITENTE"))->AsString();
            n.numero = q.FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString();
            n.serie = q.FieldByName(QStringLiteral("SERIE"))->AsString();
            n.emissao = FormatDateTime(QStringLiteral("dd/mm/yyyy"), q.FieldByName(QStringLiteral("DATA_EMISSAO"))->AsDateTime());
            n.chave = q.FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString();
            n.destinatario = q.FieldByName(QStringLiteral("NOME_DEST"))->AsString();
            n.situacao = q.FieldByName(QStringLiteral("SITUACAO"))->AsString();
            n.total = FormatFloat(QStringLiteral("#,0.00"), q.FieldByName(QStringLiteral("VALOR_TOTAL"))->AsFloat());
            TQuery itens;
            itens.SQL.SetText(QStringLiteral(R"SQL(
SELECT P.CODIGO_PRODUTO, P.NOME, I.QUANTIDADE, I.TIPO_UNIDADE_MEDIDA, I.VALOR_TOTAL
  FROM ERP_VEN.ITEM_SAIDA_PRODUTO I LEFT JOIN ERP_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
 WHERE I.SEQUENCIAL_NOTA_SAIDA = :NOTA ORDER BY I.ID_ITEM_SAIDA_PRODUTO)SQL"));
            itens.ParamByName(QStringLiteral("NOTA"))->SetAsLargeInt(q.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsLargeInt());
            itens.Open();
            for (; !itens.Eof(); itens.Next())
                n.itens << QStringLiteral("%1  %2  %3  %4  %5")
                               .arg(itens.Fields[0]->AsString(), itens.Fields[1]->AsString(),
                                    FormatFloat(QStringLiteral("#,0.000"), itens.Fields[2]->AsFloat()), itens.Fields[3]->AsString(),
                                    FormatFloat(QStringLiteral("#,0.00"), itens.Fields[4]->AsFloat()));
            m_notas << n;
        }
    }
    bool m_lido = false;
    QList<Nota> m_notas;
};

}  // namespace

void TF_eDoc::btnImprimeClick(TObject *) { imprimeFacade(); }
void TF_eDoc::btnPreviewClick(TObject *) { previewFacade(); }

// The PDF of a document: the service's answer is the address of the file, which must lie on the
// service itself and be a PDF; it is saved under `arquivo`.
static void baixaPdf(TF_eDoc *f, const QString &endereco, const QString &arquivo)
{
    edoc::BaixaPdfServico(f->ServerURL, endereco, arquivo);
}

void TF_eDoc::imprimeFacade()
{
    if (abaCTeAtiva()) {
        edoc::TControleCTe::De(*this).imprimeCTe();
        return;
    }
    if (abaMDFeAtiva()) {
        edoc::imprimeMDFe(*this);
        return;
    }
    Botoes botoes(this);
    // The NFS-e tab prints its ticked invoices (the DANFSE) the same way.
    edoc::TControleNFSe *nfse = abaNFSeAtiva() ? &edoc::TControleNFSe::De(*this) : nullptr;
    QStringList naoImpressos;
    bool impresso = false;
    bool tarjados = false;
    LimpaClausulaIn(5);
    try {
        TQuery *selecao = nfse ? nfse->selecionarNFSe() : selecionarNFe();
        if (selecao->IsEmpty()) {
            MessageDlg(QStringLiteral("Nenhum Documento Selecionado para ser Impresso!"), mtWarning, {mbOK});
            return;
        }
        setarModoUnidadeTributada();
        selecao->First();
        const bool pdf = selecao->FieldByName(QStringLiteral("IMPRIME_DOCUMENTO_PDF"))->AsInteger() != 0;
        QStringList arquivos;
        for (; !selecao->Eof(); selecao->Next()) {
            const QString chave = selecao->FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString();
            if (imprimivelNFe(selecao) && nfse) {
                if (!pdf) {
                    Servico().validaException(Servico().Get(nfse->enderecoImpressaoNFSe(selecao, false)));
                    impresso = true;
                } else {
                    arquivos << nfse->baixaPdfNFSe(selecao);
                }
            } else if (imprimivelNFe(selecao)) {
                if (!pdf) {
                    Servico().validaException(
                        Servico().Get(QStringLiteral("/DizadazAVODoz/nfe/imprime?ChaveNota=") + CodificaURL(chave)
                                      + QStringLiteral("&Impressora=") + CodificaURL(retornaImpressoraEdoc())
                                      + QStringLiteral("&ModoImpressao=Impressora&quantidade=1&Url=0")));
                    impresso = true;
                } else {
                    // The file named by the key's letters and digits only (the key is read from the
                    // database: nothing in it may lead the file out of the temporary folder).
                    const QString arquivo =
                        GetNomeDiretorioTemp() + edoc::NomeArquivoDocumento(chave, QStringLiteral("NF-e")) + QStringLiteral(".pdf");
                    baixaPdf(this, Servico().Get(QStringLiteral("/DizadazAVODoz/nfe/imprime?ChaveNota=") + CodificaURL(chave)
                                                 + QStringLiteral("&url=1&ModoImpressao=PDF")),
                             arquivo);
                    arquivos << arquivo;
                }
            } else if (selecao->FieldByName(QStringLiteral("SITUACAO"))->AsString() == QLatin1String("C")
                       && selecao->FieldByName(QStringLiteral("NFE_TARJA_CANCELADA"))->AsInteger() == 1) {
                InsereClausulaIn(5, selecao->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsLargeInt());
                impresso = tarjados = true;
            } else {
                naoImpressos << selecao->FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString();
            }
        }
        if (pdf && !arquivos.isEmpty()) {
            ImprimeArquivo(MesclaPDFs(arquivos, QStringLiteral("Danfe") + FormatDateTime(QStringLiteral("ddmmyyyyhhnnss"), Now())
                                                    + QStringLiteral(".pdf")));
            impresso = true;
        }
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &e) {
        exibirLog(e.Message(), clRed);
        return;
    }
    const QString lista = naoImpressos.join(QStringLiteral(", "));
    const QString aviso = QStringLiteral("Os Documentos ") + lista
        + QStringLiteral(" não serão impressos pois não se encontram Autorizados, Cancelados ou Denegados!");
    if (!impresso)
        MessageDlg(aviso, mtWarning, {mbOK});
    else if (!lista.isEmpty())
        MessageDlg(aviso + QStringLiteral("\rOS outros Documentos Selecionados foram impressos!"), mtWarning, {mbOK});
    else
        MessageDlg(QStringLiteral("Documentos impressos na impressora padrão!"), mtInformation, {mbOK});
    if (tarjados && nfse) {
        nfse->imprimeConferenciaNFSe();
    } else if (tarjados) {
        RelatorioConferencia relatorio;
        relatorio.legenda = {QStringLiteral("Documento"), QStringLiteral(" "), QStringLiteral("Cancelado")};
        if (relatorio.QuantidadePaginas() > 0) {
            const QString arquivo = GetNomeDiretorioTemp() + QStringLiteral("DanfeCancelado")
                + FormatDateTime(QStringLiteral("ddmmyyyyhhnnss"), Now()) + QStringLiteral(".pdf");
            erp::relatorio::GravaPDF(relatorio, arquivo);
            ImprimeArquivo(arquivo);
        }
    }
}

void TF_eDoc::previewFacade()
{
    try {
        if (abaCTeAtiva()) {
            edoc::TControleCTe::De(*this).previewCTe();
            return;
        }
        if (abaMDFeAtiva()) {
            edoc::previewMDFe(*this);
            return;
        }
        if (abaNFSeAtiva()) {
            edoc::TControleNFSe::De(*this).previewNFSe();
            return;
        }
        previewNFe();
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &e) {
        exibirLog(e.Message(), clRed);
    }
}

void TF_eDoc::previewNFe()
{
    LimpaClausulaIn(5);
    TQuery *selecao = nullptr;
    {
        Botoes botoes(this);
        try {
            selecao = selecionarNFe();
            if (selecao->IsEmpty()) {
                MessageDlg(QStringLiteral("Nenhum Documento Selecionado para ser Impresso!"), mtWarning, {mbOK});
                return;
            }
            setarModoUnidadeTributada();
            QStringList sDanfes;
            exibirLog(QStringLiteral("Buscando documentos eletrônicos..."));
            for (selecao->First(); !selecao->Eof(); selecao->Next()) {
                if (imprimivelNFe(selecao)) {
                    const QString chave = selecao->FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString();
                    exibirLog(QStringLiteral("Realizando download da NF-e ")
                              + selecao->FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString() + QStringLiteral(" ..."));
                    // The file named by the key's letters and digits only (the key is read from the
                    // database: nothing in it may lead the file out of the temporary folder).
                    const QString arquivo =
                        GetNomeDiretorioTemp() + edoc::NomeArquivoDocumento(chave, QStringLiteral("NF-e")) + QStringLiteral(".pdf");
                    baixaPdf(this, Servico().Get(QStringLiteral("/DizadazAVODoz/nfe/imprime?ChaveNota=") + CodificaURL(chave)
                                                 + QStringLiteral("&url=1&ModoImpressao=PDF")),
                             arquivo);
                    sDanfes << arquivo;
                } else {
                    InsereClausulaIn(5, selecao->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsLargeInt());
                }
                Application->ProcessMessages();
            }
            if (!sDanfes.isEmpty()) {
                exibirLog(QStringLiteral("Donwload realizado com sucesso, abrindo arquivo ..."));
                const QString danfe = MesclaPDFs(sDanfes, QStringLiteral("Danfe") + FormatDateTime(QStringLiteral("ddmmyyyyhhnnss"), Now())
                                                              + QStringLiteral(".pdf"));
                if (!AbreArquivo(danfe))
                    MessageDlg(QStringLiteral("Não foi possível abrir o DANFE: nenhum programa para arquivos PDF está "
                                              "configurado nesta estação.\rO arquivo foi gravado em: %1")
                                   .arg(QDir::toNativeSeparators(danfe)),
                               mtWarning, {mbOK});
            }
        } catch (const EAbort &) {
            throw;
        } catch (const Exception &e) {
            exibirLog(e.Message(), clRed);
            return;
        }
    }
    RelatorioConferencia relatorio;
    if (relatorio.QuantidadePaginas() == 0)
        return;
    selecao->Last();
    const bool cancelada = selecao->FieldByName(QStringLiteral("SITUACAO"))->AsString() == QLatin1String("C");
    if (cancelada && selecao->FieldByName(QStringLiteral("NFE_TARJA_CANCELADA"))->AsInteger() == 0) {
        MessageDlg(QStringLiteral("ATENÇÃO! Somente é permitido visualizar uma nota que não esteja cancelada!"), mtWarning, {mbOK});
        Abort();
    }
    Botoes botoes(this);
    if (cancelada)
        relatorio.legenda = {QStringLiteral("Documento"), QStringLiteral(" "), QStringLiteral("Cancelado")};
    auto *preview = CreateForm<TF_Preview>(this);
    preview->Execute(&relatorio);
    preview->Free();
}
