#pragma once
// The console's "Comprovantes": the delivery receipt ("Comprovante de Entrega") of every selected
// invoice and the stub list ("Relação de Canhotos"), chosen in TF_eDoc_Impressao_Comprovantes.
//
// A delivery receipt shows `linhas` item lines per receipt (the console passes 13); an invoice
// with more lines takes several receipts numbered "Pag. n/m", the totals on the last one only.
// Two receipts share an A4 sheet: the first is "1a. Via", the second "2a. Via".
#include "C_Print_Form5.h"
#include "U_Preview.h"

#include <QImage>

#include <QList>
#include <QPointer>
#include <QStringList>

class TCheckBox;
class TF_eDoc;
class TQuery;

class TF_eDoc_Impressao_Comprovantes : public TF_Print_Form5 {
    Q_OBJECT
public:
    explicit TF_eDoc_Impressao_Comprovantes(QObject *AOwner);

    TCheckBox *cbxComprovanteEntrega;  // "Comprovante de Entrega"
    TCheckBox *cbxRelacaoCanhotos;     // "Relação de Canhotos"
    bool vVisualiza = false;           // preview instead of print

    void FormShow(TObject *Sender) override;
    void B_ImprimeClick(TObject *Sender) override;
    void B_VisualizaClick(TObject *Sender) override;
    void B_SairClick(TObject *Sender) override;

private:
    void confirma(bool visualiza);
};

extern QPointer<TF_eDoc_Impressao_Comprovantes> F_eDoc_Impressao_Comprovantes;

namespace edoc {

// The delivery receipts of the invoices of key list 1.
class TRelatorioComprovante : public TRelatorio {
public:
    explicit TRelatorioComprovante(int linhas) : m_linhas(linhas) {}

    QString TituloRelatorio() const override { return QStringLiteral("Comprovante de Entrega"); }
    int QuantidadePaginas() override;  // sheets
    QPageLayout LayoutPagina(int pagina) override;
    void DesenhaPagina(QPainter &painter, int pagina) override;

    struct Item {
        QString codigo, descricao, unidade;
        double volumes = 0, peso = 0, unitario = 0, icmsSt = 0, total = 0;
    };
    struct Titulo {
        QString numero, vencimento;
        double valor = 0;
    };
    // One receipt: one page of one invoice.
    struct Recibo {
        int quebra = 0, quebraFinal = 0;
        QString emitente, documento, emissao, cliente, clienteRecibo, fantasia, endereco1, endereco2, telefone, pedido,
            categoria, agente, especie, condicao, motorista, regiao, placa, romaneio, ordem;
        QList<Item> itens;
        QList<Titulo> titulos;
        // Totals of the invoice (its last receipt shows them).
        int quantidadeItens = 0;
        double totalVolumes = 0, totalPeso = 0, totalGeral = 0;
        QString dadosRecibo;
        bool mostraRecibo = false;
    };
    const QList<Recibo> &Recibos();

    // The traceability of an invoice's batches: the slaughter behind each batch it ships. The
    // receipts are followed by one page of them per invoice that has any (more when they do not
    // fit); such an invoice's receipts carry no payment receipt.
    struct Rastro {
        QString especie, sequenciaAbate, dataAbate, produto;
        double quantidade = 0, peso = 0, unitario = 0, valor = 0;
    };
    struct Rastreabilidade {
        QString documento, cliente;
        QList<Rastro> linhas;
    };
    const QList<Rastreabilidade> &Rastreabilidades()
    {
        Recibos();
        return m_rastros;
    }
    static constexpr int kLinhasRastreabilidade = 30;

private:
    void Le();
    void DesenhaRecibo(QPainter &p, const Recibo &r, double y0, const QString &via);
    void DesenhaRastreabilidade(QPainter &p, const Rastreabilidade &r, int parte);
    int FolhasRecibos();
    int m_linhas;
    bool m_lido = false;
    QList<Recibo> m_recibos;
    QList<Rastreabilidade> m_rastros;
    QImage m_logo;
};

// The stub list of the selected invoices (key list 1) or, for the documents run, the clients'
// pending stubs: the invoices, not cancelled and without a returned stub, of every client with an
// invoice in the console's load lists (key list 14) that left `canhoto_pendente_dias` days ago or
// more, for companies that print that list (`imprime_canhoto_pendente_fat` 1).
class TRelatorioCanhotos : public TRelatorio {
public:
    enum class Origem { Selecao, Pendentes };
    explicit TRelatorioCanhotos(Origem origem = Origem::Selecao) : m_origem(origem) {}
    int QuantidadeCanhotos()
    {
        if (!m_lido)
            Le();
        return int(m_linhas.size());
    }
    QString TituloRelatorio() const override { return QStringLiteral("Relação de Canhotos"); }
    int QuantidadePaginas() override;
    QPageLayout LayoutPagina(int pagina) override;
    void DesenhaPagina(QPainter &painter, int pagina) override;

private:
    void Le();
    Origem m_origem;
    bool m_lido = false;
    QStringList m_linhas;
    QString m_empresa, m_usuario;
};

class TComprovantesConsole {
public:
    explicit TComprovantesConsole(TF_eDoc &console) : m_console(console) {}

    void btnComprovanteClick(TObject *Sender);
    void imprimeComprovante(int linhas, bool Visualiza);
    void imprimeRelacaoCanhotos(bool Visualiza);
    // The invoice's order-category flag gera_doc_sem_validade_fiscal (0 when none).
    static int retornaGeraDocSemValidadeFiscal(qint64 id_nota_fiscal);

private:
    void saida(TRelatorio &relatorio, bool visualiza, const QString &arquivo);
    TF_eDoc &m_console;
};

}  // namespace edoc
