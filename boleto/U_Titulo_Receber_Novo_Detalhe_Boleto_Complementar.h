#pragma once
// "Título a Receber Detalhe - Boleto Complementar" (or "... - Boleto Substituto"): a new title
// generated from a title whose boleto already went to the bank, linked to it as a conversion,
// with its own boleto. "&Gravar" generates it, "&Desfazer" undoes it while it has no boleto,
// the print button issues its boleto through the boleto dialog.
#include "C_Consult_Form5.h"

#include <QMap>

class TDateEdit;
class TEdit;
class TLabel;
class TRadioGroup;
class TSpeedButton;
class TF_Titulo_Receber_Novo_Detalhe;

class TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar : public TF_Consult_Form5 {
    Q_OBJECT
public:
    TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar(QObject *AOwner, TF_Titulo_Receber_Novo_Detalhe *editor);

    QString v_origem_processo;  // "C" complementary, "S" substitute
    QString v_numero_titulo;
    double v_sequencial_conta_corrente = 0;

    TLabel *txtCliente, *txtValor;
    TEdit *edtTitulo, *edtContaContabil, *edtEspecieCobranca, *edtBanco, *edtContaCorrente;
    TDateEdit *edtDataVencimento;
    TRadioGroup *cxRadioGroupValor;  // "Aberto" (VA), "Atualizado" (VT)
    TSpeedButton *B_Gravar;
    TSpeedButton *btnContaContabil, *btnEspecieCobranca, *btnBanco, *btnContaCorrente;
    TLabel *txtDescricaoContaContabil, *txtDescricaoEspecieCobranca, *txtDescricaoBanco, *txtDescricaoContaCorrente;
    qint64 OldCodBanco = 0;  // the bank shown on entering the bank or account field

    // Field checks on exit (a refusal refocuses the field and stops).
    void edtContaContabilExit();
    void edtEspecieCobrancaExit();
    void edtBancoExit();
    void edtContaCorrenteExit();
    void PesquisaConta();

    // The number of the new title: the converted title's instalment + 1, the first one not taken
    // by a title of the same company, client and title species.
    QString ProximoNumeroTitulo(qint64 titulo);
    // The title generated from the converted one (0: none).
    qint64 TituloGerado() const;

    void FormShow(TObject *Sender) override;
    void B_GravarClick(TObject *Sender);
    void b_detalheClick(TObject *Sender);
    void b_imprimeClick(TObject *Sender);
    void cxRadioGroupValorClick(TObject *Sender);

private:
    void Estado(bool gerado);
    qint64 m_titulo = 0;
    double m_aberto = 0, m_atualizado = 0;
    TF_Titulo_Receber_Novo_Detalhe *m_editor;
};

// TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza ("Detalhes Título Receber"): the generated title,
// read-only.
class TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza : public TF_Consult_Form5 {
    Q_OBJECT
public:
    explicit TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza(QObject *AOwner);
    void Carrega(qint64 titulo);
    QMap<QString, TLabel *> Campos;  // by caption
};
