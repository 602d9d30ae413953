#pragma once
// The side panels of the XML import form: the documents the entry category asks to be linked
// ("Ordem Compra", "Ordem Compra Animais", "Boletim Ocorrência", "Contrato") and the financial
// distribution ("Distribuição Financeira") of the current row when its material is of direct
// application. Each box is shown only for a category that asks for it; what the user links is
// handed to the import (TImportacaoXml) when it writes.
#include "VinculosImportacao.h"

#include <QWidget>

#include <functional>

class QTableWidget;
class TButton;
class TDateEdit;
class TEdit;
class TGroupBox;
class TLabel;

class TPainelVinculosImportacao : public QWidget {
    Q_OBJECT
public:
    TPainelVinculosImportacao(QWidget *parent, erp::entrada::xml::TImportacaoXml &importacao);

    // The boxes of the category (and the links of an earlier category cleared).
    void ExibePaineisCategoria(const erp::entrada::xml::CategoriaImportacao &categoria);
    // The charges of the row's material, shown while its material is of direct application.
    void MostraDistribuicao(const erp::entrada::xml::LinhaImportacao *linha);
    // The linked documents and the typed charges into the import (the charges' checks raise).
    void Aplica();

    // A purchase order linked by its text ("ano/numero"); false when the company has no such order.
    bool AdicionaOrdemCompra(const QString &ordem);
    void AdicionaOrdemAnimais(qint64 id);
    // The occurrence report, when it has items ("Não foram encontrados itens..." otherwise).
    bool AdicionaBoletim(qint64 id);
    // The contract and the instalment typed or chosen (their exits).
    void edtContratoExit();
    void edtParcelaExit();

    TGroupBox *gbOrdemCompra, *gbOcAnimais, *gbBO, *gbContrato, *GBDistribuicao;
    QTableWidget *GradeOrdemCompra, *GradeOcAnimais, *GradeBO, *GradeDistribuicao;
    TButton *b_add_ordem, *b_exclui_ordem, *btnAdicionaOcAnimais, *btnExcluiOcAnimais, *btnAdicionaBO, *btnExcluiBO;
    TButton *btnContrato, *btnParcela, *BIncluirDistribuicao, *BExcluirDistribuicao;
    TEdit *edtContrato, *edtParcela;
    TDateEdit *edtDataVencimento;
    TLabel *txtContrato, *txtValor;

    // Called after the linked orders change: the rows' store and direct application follow them.
    std::function<void()> AoMudarOrdens;

private:
    QVariant pesquisa(const erp::entrada::xml::PesquisaImportacao &p);
    void exclui(QTableWidget *grade);
    void sincronizaOrdens();
    void leDistribuicao();
    void preencheDistribuicao();
    erp::entrada::xml::TImportacaoXml &m_imp;
    const erp::entrada::xml::LinhaImportacao *m_linha = nullptr;
    QList<erp::entrada::xml::DistribuicaoImportacao> m_distribuicao;  // typed by the user, every material
};
