#pragma once
// The run of a bank's CNAB 240 remittance on the host's queries, the same steps as the generic
// writer's (U_GeraPagamentoEletronicoCNAB240): validate every item and stop on problems, choose
// the file, write the lotes, check the file, mark the batch. `Escritor` has the generic writer's
// interface (abreLote, item, fechaLote, fechaArquivo and the counters).
//
// Outcomes: problems in the items: the problem report, "Envio do arquivo cancelado !", silent
// stop; no directory or the existing-file dialog cancelled: silent stop; an error while writing:
// the error first (alone when the file itself failed, a full disk), the batch unchanged; the check finds a
// problem: its messages, the batch unchanged; otherwise the batch is marked sent and
// "Arquivo <path> gerado !". The file is written under a temporary name and gets its own only
// with the marking (ArquivoRemessaGravacao, ConcluiRemessa): a file under a batch's name always
// means "sent".
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

#include "Exceptions.h"
#include "Interacao.h"
#include "Strings.h"
#include "TField.h"
#include "TParams.h"
#include "TQuery.h"
#include "cnab/Registro.h"
#include "remessa/LinhaDados.h"
#include "remessa/PassosRemessa.h"
#include "remessa/U_RemessaPagamento.h"

namespace bankfiles::remessa {

// ---- What the banks' CNAB 240 writers share ----
//
// A bank's writer is its table (the record layouts of LayoutXxxCnab240.h) and the places where it
// departs from FEBRABAN: its file header, its lote header, its details and, where they are its own,
// the layouts of its trailers. What is the same for every bank is here: the counters, the record
// sequence of a lote, the company's fields of the headers, the trailers.

// The amounts of one item, in cents: `v` the gross value (valor_bruto); for a title `e` the
// discounts (the rebate, the discount up to its date, the daily discount until the original due
// date) and `f` the surcharges (fine, interest, boleto fee, expenses).
struct ValoresItemCnab240 {
    qint64 v = 0;
    qint64 e = 0;
    qint64 f = 0;
};
// "A modalidade de pagamento <m> não é aceita no arquivo CNAB 240!": the check of an item whose
// modality has no records in the bank's layout, and the writer's refusal of such a lote.
QString ModalidadeNaoAceitaCnab240(const QString &modalidade);

// The checks of one item of the layouts that ask a title for its modality, its service type and,
// for the modalities paid by a boleto's typed line (13, 19, 28), that line; then that its
// modality has records in the bank's layout (`comRegistros`).
QStringList ValidaItemTituloCnab240(const LinhaDados &item, bool (*comRegistros)(const QString &modalidade));

// What the banks' details read of every item: whether it is a title (kind "D"), its number (our
// reference) and its due date as DDMMYYYY (zeros without one).
struct ItemCnab240Banco {
    bool titulo = false;
    QString seq;
    QString vencimento;
};
ItemCnab240Banco DadosItemCnab240(const LinhaDados &item);

ValoresItemCnab240 ValoresItemCnab240Banco(const LinhaDados &item, bool titulo, const QDate &dataPagamento,
                                           const QDate &hoje);

// The layout version a lote header carries for the modalities of each group; a modality of no
// group has no records in the bank's layout and its lote is refused.
struct VersaoLoteCnab240 {
    std::initializer_list<const char *> modalidades;
    const char *versao;
};
QString VersaoLoteCnab240Modalidade(const QString &modalidade, std::initializer_list<VersaoLoteCnab240> versoes);

// Counters as the frame reads them: every record counts in registrosGerados, the headers and
// trailers also in registrosControle, every detail record in quantidadeDetalhes.
class EscritorCnab240Banco {
public:
    EscritorCnab240Banco(const EscritorCnab240Banco &) = delete;
    EscritorCnab240Banco &operator=(const EscritorCnab240Banco &) = delete;

    // The lote trailer (its records and the sum of its payments) and the file trailer (the file
    // header first when no lote was written).
    void fechaLote();
    void fechaArquivo(int quantidadeLotes);

    qint64 registrosGerados = 0;
    qint64 registrosControle = 0;
    qint64 quantidadeDetalhes = 0;
    qint64 valorGeradoCentavos = 0;  // sum of the payment values written

protected:
    // `banco` is the code the bank's records carry; the payment date is required.
    EscritorCnab240Banco(qint64 banco, const LinhaDados &pagamento, const LinhaDados &parametro, const QDateTime &agora,
                         std::function<void(const QString &)> grava);
    virtual ~EscritorCnab240Banco() = default;

    // The hooks: the bank's file header; whether a file without lotes still starts with it (the
    // generic layout writes its trailer alone); its trailers' layouts (FEBRABAN's by default).
    virtual void cabecalhoArquivo() = 0;
    virtual bool cabecalhoSemLotes() const { return true; }
    virtual const cnab::Layout &layoutTrailerLote() const;
    virtual const cnab::Layout &layoutTrailerArquivo() const;

    // A new lote: the file header first (once), the modality with two digits, its counts from
    // the start. The lote header itself is the bank's.
    void iniciaLote(int numeroLote, const QString &modalidade);
    void grava(const QString &registro);    // a header or trailer
    // The file header's moment of generation and, where the bank's header has it, the file's
    // number (the batch's numero_pagamento).
    void geracaoArquivo(cnab::Registro &r, bool comSequencia = true) const;
    // Writes the file header: a control record of the file.
    void gravaCabecalhoArquivo(const cnab::Registro &r);
    // The file header of the bank's `layout`: the bank's code, the bank's own fields (`campos`:
    // the company and what else its header holds), the moment and number (geracaoArquivo),
    // written.
    void escreveCabecalhoArquivo(const cnab::Layout &layout, const std::function<void(cnab::Registro &)> &campos,
                                 bool comSequencia = true);
    // The lote header's first fields: bank, lote, service and modality, and the layout version
    // where the bank's header has one.
    void identificacaoLote(cnab::Registro &r, const QString &servico, const QString &versao = QString()) const;
    // Writes the lote header: a record of the lote and of the file's control records.
    void gravaCabecalhoLote(const cnab::Registro &r);
    // The lote header of the bank's `layout`: its first fields (identificacaoLote), the bank's own
    // fields (`campos`: the company and what else its header holds), the company's address,
    // written.
    void escreveCabecalhoLote(const cnab::Layout &layout, const QString &servico, const QString &versao,
                              const std::function<void(cnab::Registro &)> &campos);
    void detalhe(const QString &registro);  // a detail record of the open lote
    // Bank, lote and the next sequence of the lote.
    void controle(cnab::Registro &r);
    // The company in the headers: registration, agency, account and their digits, name.
    void empresa(cnab::Registro &r) const;
    // The company's address in the lote header.
    void enderecoEmpresa(cnab::Registro &r) const;
    // The payee of a segment B: person type and CNPJ or CPF.
    void inscricaoFavorecido(cnab::Registro &b, const LinhaDados &it) const;
    // The payee's address in a segment B: street, district, city, postal code and state. The
    // postal code goes as five digits and a complement of three, or as the eight digits in one
    // field where the bank's layout has no complement.
    void enderecoFavorecido(cnab::Registro &b, const LinhaDados &it, bool cepComComplemento = true) const;
    // The payee's account in a segment A: its bank (`banco`), agency, the agency's digit
    // (`dvAgencia`, by the bank's rule), account and the account's digits (the first character
    // of the item's, and the second where it has two).
    void contaFavorecidoA(cnab::Registro &a, const LinhaDados &it, const QString &banco, const QString &dvAgencia) const;
    // A segment B of the bank's `layout`: its control fields and the payee's registration and
    // address (as enderecoFavorecido).
    cnab::Registro segmentoBFavorecido(const cnab::Layout &layout, const LinhaDados &it, bool cepComComplemento = true);
    // Segment J-52's parties: the payer and the beneficiary, and the drawer where `comSacador`.
    void partesJ52(cnab::Registro &j52, const LinhaDados &it, bool comSacador = true) const;
    // Segment O's fields but its dates: the bar code, the utility, the value, our reference and
    // the bank's.
    void concessionariaO(cnab::Registro &o, const LinhaDados &it, const QString &concessionaria, qint64 valor,
                         const QString &seu) const;
    // Segment N's fields of the contributor: our reference, name, payment date and value, revenue
    // code, registration type and number.
    void contribuinteN(cnab::Registro &n, const LinhaDados &it, const QString &seu, qint64 valor) const;
    // The item's paid value into the lote's sum and the file's.
    void somaItem(qint64 valor);
    // Segment N's fields of the tax of modality `m` (16, 17, 18, 21, 22 to 24) for the item's
    // `valor`; `seu` names the item in the DARF Simples check, `referencia` is the DARF's
    // reference as the bank takes it.
    void camposTributoN(cnab::Registro &n, const QString &m, const LinhaDados &it, qint64 valor, const QString &seu,
                        const QString &referencia) const;
    // Segment N's fields of a state tax (GARE, modalities 22 to 24) for `valor`, with `juros` as
    // its interest and charges.
    void camposGareN(cnab::Registro &n, const LinhaDados &it, qint64 valor, qint64 juros) const;
    // Segment N's fields of a vehicle tax (IPVA, DPVAT, licensing): year, RENAVAM, state, city and
    // plate; the payment option and the indicators are the bank's.
    void camposVeiculoN(cnab::Registro &n, const LinhaDados &it) const;
    // Segment J's amounts of a title (FEBRABAN): the title's value (the gross value less the
    // surcharges plus the discounts), the discounts, the surcharges, the payment date and value,
    // and our reference `seu`.
    void valoresJ(cnab::Registro &j, const ValoresItemCnab240 &val, const QString &seu) const;
    // Segment B's amounts of a credit (FEBRABAN): the document's value (the paid value), the
    // item's rebate, the discounts and the item's late interest.
    void valoresB(cnab::Registro &b, const ValoresItemCnab240 &val, const LinhaDados &it) const;
    // A utility bill: segment O of `layoutO` (concessionariaO, and its dates as the bank writes
    // them: `datas`), then the FGTS segment W of `layoutW` for an item that pays FGTS.
    void segmentosOW(const cnab::Layout &layoutO, const cnab::Layout &layoutW, const LinhaDados &it,
                     const QString &concessionaria, qint64 valor, const QString &seu,
                     const std::function<void(cnab::Registro &)> &datas);
    // The FGTS segment W after a utility bill's segment O, for an item that pays FGTS; `layout`
    // is the bank's.
    void segmentoW(const cnab::Layout &layout, const LinhaDados &it);

    const qint64 m_banco;
    const LinhaDados &m_pag;
    const LinhaDados &m_par;
    QDateTime m_agora;
    std::function<void(const QString &)> m_grava;
    QDate m_dataPagamento;
    bool m_arquivoAberto = false;
    int m_lote = 0;
    QString m_modalidade;
    int m_sequencial = 0;
    qint64 m_registrosLote = 1;
    qint64 m_totalLoteCentavos = 0;
};

template <class Escritor>
void GeraCnab240Banco(ParametrosRemessaPagamento &p, const QString &programa,
                      const std::function<QStringList(const LinhaDados &item)> &validaItem, bool somenteContaDoLote,
                      const QString &extensao = QStringLiteral(".REM"), bool itensEmOrdem = true)
{
    AbreItensRemessa(p);
    IniciaExecucaoRemessa(programa);
    p.ValorPagamento = 0;

    // Validation of every item; the batch total.
    qint64 total = -1, soma = 0;
    ValidaItensRemessa(p, [&](const LinhaDados &item) {
        soma += centavosDe(item.valor(ERP_COLUNA("valor_bruto")));
        if (total < 0 && !item.nulo(ERP_COLUNA("valor_total")))
            total = centavosDe(item.valor(ERP_COLUNA("valor_total")));
        return validaItem(item);
    });
    TestaProblemasRemessa(p);

    QString nomePuro;
    const QString caminho = EscolheArquivoRemessa(p, extensao, nomePuro);
    // Written under a temporary name; the file gets its name (in upper case, the folder as
    // given) only with the marking of the batch.
    ArquivoRemessaGravacao arquivo(CaminhoGravadoRemessa(caminho));
    QuantidadeDetalhes = 0;
    p.RegistrosControle = p.RegistrosGerados = p.ValorGerado = 0;
    p.ValorPagamento = (total < 0 ? soma : total) / 100.0;

    const LinhaDataSet pagamento(*p.Q_Pagamento), parametro(*p.Q_Parametro);
    Escritor escritor(pagamento, parametro, agora(), [&](const QString &registro) { arquivo.grava(registro); });
    const QString erro = GravaArquivoRemessa(arquivo, [&] {
        TQuery *lote = p.Q_Lote;
        lote->Close();
        lote->ParamByName(QStringLiteral("sequencial_pagamento"))
            ->SetAsLargeInt(p.Q_Pagamento->FieldByName(QStringLiteral("sequencial_pagamento"))->AsLargeInt());
        lote->Open();
        int qtdeLotes = 0;
        for (lote->First(); !lote->Eof(); lote->Next()) {
            const QString finalidade = Trim(lote->FieldByName(QStringLiteral("finalidade_doc"))->AsString());
            const QString modalidade = Trim(lote->FieldByName(QStringLiteral("modalidade_pagamento"))->AsString());
            qtdeLotes = lote->FieldByName(QStringLiteral("qtde_lotes"))->AsInteger();
            escritor.abreLote(lote->FieldByName(QStringLiteral("numero_lote"))->AsInteger(), finalidade, modalidade);
            QStringList extras{QStringLiteral("WHERE V.MODALIDADE_PAGAMENTO = :MODALIDADE_PAGAMENTO ")};
            QList<QPair<QString, QString>> valores{{QStringLiteral("MODALIDADE_PAGAMENTO"), modalidade}};
            if (!finalidade.isEmpty()) {
                extras << QStringLiteral("  AND V.FINALIDADE_DOC = :FINALIDADE_DOC ");
                valores.append({QStringLiteral("FINALIDADE_DOC"), finalidade});
            } else {
                extras << QStringLiteral("  AND V.FINALIDADE_DOC is null ");
            }
            if (itensEmOrdem)  // titles, then transfers, each by item; else as the view gives them
                extras << QStringLiteral("ORDER BY V.TIPO, V.SEQUENCIAL_ITEM_PAGAMENTO");
            AbreItensRemessa(p, extras, valores);
            const LinhaDataSet item(*p.Q_Arquivo);
            for (p.Q_Arquivo->First(); !p.Q_Arquivo->Eof(); p.Q_Arquivo->Next())
                escritor.item(item);
            escritor.fechaLote();
        }
        escritor.fechaArquivo(qtdeLotes);
        arquivo.fecha();
    });
    ContadoresRemessa(p, escritor);
    TerminaRemessa(p, arquivo, erro, somenteContaDoLote, nomePuro);
}

}  // namespace bankfiles::remessa
