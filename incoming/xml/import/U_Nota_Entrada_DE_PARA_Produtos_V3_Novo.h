#pragma once
// TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo ("Importação de XML CTe 3.00 e NFe 4.00"): one supplier
// NF-e 4.00 or CT-e 3.00/4.00 shown beside what the company takes it as. The user gives the entry
// date and the entry category, whereupon the items are mapped (learned DE-PARA or automatic
// entry-tax rules); the PARA columns (material, conversion factor, CFOP, ICMS, IPI, PIS/COFINS) can be
// corrected in the grid; "&Importar" writes and closes the invoice (TImportacaoXml) and closes the form.
#include "Forms.h"
#include "ImportacaoXml.h"
#include "LeiautesXml.h"
#include "VinculosImportacao.h"

#include <QHash>
#include <QPointer>

class QTableWidget;
class TPainelVinculosImportacao;
class TButton;
class TDateEdit;
class TEdit;
class TLabel;

class TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo : public TForm {
    Q_OBJECT
public:
    TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo(QObject *AOwner, TDatabase *database);

    // Reads the document for the company; refusals are raised (EImportacaoXml) and nothing is shown.
    // The caption names the layout family of the document.
    void Carrega(const QByteArray &xml, int empresa);
    // The category exit: maps the items once, when the entry date and a category are given.
    void edt_CategoriaEntradaExit();
    // The rows loaded once the entry date and the category are both typed (not mapped yet).
    void CarregaItensQuandoPreenchidos();
    // "&Importar": the grid's PARA values into the import, written; the new invoice's key (0 when
    // refused, after the message).
    qint64 B_GravaClick();
    // "&Imprimir Divergencias": the document's own totals that disagree, in a message, then the
    // preview of the divergences the tax authority reported on the company's imports of today.
    void B_NovoClick();
    // "&DANFE": the NF-e's DANFE from the electronic-document service, opened.
    void btnPreviewClick();

    // lbPreenchimento: the hint shown while the entry date is empty or the category is none (the
    // items come with both); lblCategoria: the typed category's description.
    TLabel *L_Documento, *L_Remetente, *L_Valor, *lbPreenchimento, *lblCategoria;
    TLabel *L_Assinatura;  // the document's digital signature: valid (its signer) or why not
    TLabel *L_Autorizacao;  // the document's authorisation: confirmed with the authority, or taken from the file
    TDateEdit *edt_Data, *edt_DataEmi;
    TEdit *edt_CategoriaEntrada;
    QTableWidget *Grade, *GradeTitulos;
    TButton *B_Grava, *B_Novo, *B_Cancela, *btnPreview;
    // "Visualizar Regras de Impostos": shown when the rows came from the automatic entry-tax rules;
    // the rules of the current row in their dialog.
    TButton *btnVisualizaRegrasImpostos;
    // A CT-e's titles may be changed: "Inclui Titulo" / "Exclui Titulo"; the supplier, due date and
    // value of a row typed (an advance taken in stays as it is).
    TButton *sbInserirTitulo, *sbExcluirTitulo;
    // A CT-e's referenced documents: model, key, species, series, number, emission, value; a row in red
    // (and the warning below the list) where the company's incoming invoice of the key is missing
    // or not closed, which the import refuses.
    QWidget *grpDocReferenciados;
    QTableWidget *GradeDocumentos;
    TLabel *pnlDocRefNaoEncontrado;
    enum ColunaTitulo { tFornecedor, tRazaoSocial, tDuplicata, tVencimento, tValor, tObservacao, tColunas };

    erp::entrada::xml::TImportacaoXml Importacao;
    qint64 NotaGerada = 0;
    // The linked documents and the financial distribution beside the grid.
    TPainelVinculosImportacao *Vinculos;

    // Columns of the grid.
    enum Coluna { cCodigo, cDescricao, cQtde, cUnd, cValor, cLiquido, cMaterial, cDescricaoMaterial, cQtdeCxPc, cQtdeCompra,
                  cFator, cQtdeEstoque, cCfopDe, cCfopPara, cIcmsDe, cIcmsPara, cAliquotaIcms, cReducaoIcms, cIpiDe, cIpiPara,
                  cAliquotaIpi, cPisCofinsDe, cPisCofinsPara, cAliquotaPis, cAliquotaCofins, cNotaRemessa, cUnidadeMaterial,
                  cUnidadeEstoque, cAgrupar, cColunas };

    // The automatic entry-tax mode decided again for the entry date (on every change of it): the
    // mode the save writes the items in, and the rules button with it. The rows already mapped
    // keep their values.
    void HabilitaDesabilitaImpostoEntradaAutomatico();
    // The grid's current cell among the twelve tax columns (CFOP, ICMS, IPI and PIS/COFINS PARA and
    // rates, then the four DE columns) follows the mode: in manual mode they take it in turn, the
    // PIS/COFINS DE column last; in automatic mode a tax column that holds it gives it up to the
    // row's material.
    void HabilitaDesabilitaColunasImpostoAuto();

    // The PIS/COFINS rates may be typed whatever the document: set when the first mapping took a
    // learned PIS/COFINS situation of an NF-e (manual mode), cleared when another category is
    // confirmed.
    bool permiteAlterarAliqPISCOFINS = false;

    // The lookup of a grid column (F3 while editing it): the material, CFOP, ICMS, IPI and
    // PIS/COFINS (an NF-e outside the automatic entry-tax mode), the storage remittance and the
    // entry unit (a conversion unit of the material, its factor taken with it); the
    // chosen code goes into the current row. False when the column has no lookup or it was cancelled.
    bool PesquisaColuna(int coluna);

private:
    void preencheGrade();
    void preencheTitulos();
    void preencheDocumentos();
    // The titles grid into the import (a CT-e's as typed); raises for a supplier that does not exist.
    void leTitulos();
    void leGrade();
    // A PARA value typed into the grid, checked as it is typed (the value refused with its message).
    void validaCelula(int linha, int coluna);
    // The state of the columns that follow the category and the rows: "Qtde Cx/Pç" shown when the
    // category counts boxes, "Qtde Compra" and "Qtde Estoque" editable in a return or a complement,
    // "% Redução" shown for an ICMS situation with a base reduction.
    void estadoColunas();
    void atualizaPreenchimento();
    // The rate cells of row `r` by its PARA situations: an NF-e's ICMS and IPI rates are the
    // document's; a CT-e's are typed only under a taxed situation and are 0 under any other; the
    // PIS/COFINS rates likewise, or typed whatever the situation where permiteAlterarAliqPISCOFINS.
    void estadoTaxas(int r);
    // The tax type of a PARA situation (1 taxed; 0 for a code the company does not have), read once
    // per code and form.
    int tipoTributacao(int imposto, const QString &codigo);
    QHash<QString, int> m_tiposTributacao;
    bool m_mapeado = false;
    bool m_preenchendo = false;
    erp::entrada::xml::CategoriaImportacao m_categoria;
};

extern QPointer<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo> F_Nota_Entrada_DE_PARA_Produtos_V3_Novo;

class TComboBox;
class TMemo;

// TF_Notas_Destinadas_Mde ("Manifestação do Destinatário"): the keys to manifest (read only), the
// event and its justification; OK or Cancela.
class TF_Notas_Destinadas_Mde : public TForm {
    Q_OBJECT
public:
    TF_Notas_Destinadas_Mde(QObject *AOwner, const QStringList &chaves, bool cte);
    TMemo *Chaves;
    TComboBox *Evento;  // 0 "Conhecimento da Operação" ... 3 "Operação não realizada"; a CT-e: "Desacordo" only
    TEdit *Justificativa;
    TButton *OK, *Cancela;
    // The event item as the list of all five counts them (a CT-e's "Desacordo" is 4).
    int ItemEvento() const;

private:
    bool m_cte;
};

// TF_HistoricoManifesto ("Histórico de Manifestação do Destinatário"): the recipient's events of one
// access key, newest first, and the service's answer to the selected one.
class TF_HistoricoManifesto : public TForm {
    Q_OBJECT
public:
    TF_HistoricoManifesto(QObject *AOwner, const QString &chave);
    QTableWidget *Grade;
    TMemo *RetornoWebService;
    TButton *B_Sair;
    void Abre();

private:
    QString m_chave;
    QStringList m_retornos;
};

// The name of a manifestation event code ('1'/'CO' "Confirmação da Operação", ...).
QString DescricaoEventoManifesto(const QString &evento);

// The list's "Importação XML" tab: a supplier XML file chosen and imported for the list's company,
// the new invoice then shown in the list. Installed once by the libraries that show the list.
void RegistraImportacaoXmlNotaEntrada();
