#pragma once
// Tax checks of incoming-invoice items: the ICMS, IPI and PIS/COFINS situation codes, the CFOP,
// the PIS/COFINS credit type and base allowed for the CFOP, the PIS/COFINS situation with a
// supplier who is a natural person; and the looks of the value boxes a release switch governs.
//
// Two layers. The decisions (namespace nota_entrada) are plain functions over values: what the
// boxes and switches become and which messages to show. The routines below them (global names)
// read the codes from "Data_Base" (every value bound), apply the decision to the caller's
// controls and show the messages through the dialog service. The item editor calls them when the
// user leaves a tax field, with the value test off; the invoice detail form calls them for every
// item before it is stored, with the value test on and without switches, and a false result stops
// the save. None of them aborts by itself; database errors reach the caller.
#include "UiTypes.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

class TControlBase;
class TDBCheckBox;
class TDBEdit;
class TDBFieldControl;

namespace nota_entrada {

// ---- Looks -------------------------------------------------------------------------------------
// A tax box switched on or off by its tax code: clWindow and enabled, or clMenu and disabled (its
// value then 0). A value box a release switch governs: released, typeable, black on pale yellow;
// not released, read-only, grey on the button face.
constexpr TColor clCaixaLigada = clWindow;
constexpr TColor clCaixaDesligada = clMenu;
constexpr TColor clValorLiberado = RGB(255, 255, 174);
constexpr TColor clFonteValorLiberado = clBlack;
constexpr TColor clValorNaoLiberado = clBtnFace;
constexpr TColor clFonteValorNaoLiberado = RGB(128, 128, 128);

// ---- Decisions ---------------------------------------------------------------------------------
// A release switch as the check finds it; `presente` false when the caller passed none.
struct TChave {
    bool presente = false;
    bool marcada = false;
};

// What a release switch and its value box become. Nothing when `aplicar` is false (no switch).
struct TDecisaoChave {
    bool aplicar = false;
    bool habilitada = false;
    bool marcada = false;        // a switch that is not allowed is unticked
    bool valorLiberado = false;  // the value box's look
};

// The switch allowed (enabled, its tick kept) or not (disabled, unticked); the value box released
// only when the switch stays ticked.
TDecisaoChave DecideChave(TChave chave, bool permitida);

// What happens to a tax's rate and value boxes.
enum class TCaixas {
    Manter,    // left as they are
    Ligar,     // switched on
    Desligar,  // switched off, their fields set to 0
};

struct TDecisao {
    bool resultado = true;
    QStringList erros;  // error boxes, in the order shown
    TCaixas caixas = TCaixas::Manter;
    TDecisaoChave chave;        // the tax's switch (PIS for PIS/COFINS)
    TDecisaoChave chaveCofins;  // PIS/COFINS only
};

// A situation code as read from its table; a numeric column that is empty reads as 0.
struct TCodigoSituacao {
    bool cadastrado = false;
    QString operacao;        // "E": a code of entry operations (IPI, PIS/COFINS)
    int tipoTributacao = 0;  // 1 taxed; PIS/COFINS also 3 taxed, 2 not
    int aliquotaZero = 0;    // 1: taxed at rate zero (IPI, PIS/COFINS)
    int diferimento = 0;     // not 0: ICMS with deferral
};

// Values of the item as the ICMS check sees them (an empty field is 0).
struct TCasoIcms {
    QString cst;
    bool validaValores = false;  // the test before a save
    int transferencia = 0;       // 1: an ICMS transfer invoice
    int regimeEspecial = 0;      // 1: an entry category with a special regime
    int ressarcimentoSt = 0;     // of the entry category: not 0 for ICMS-ST reimbursement
    double aliquota = 0;
    double valor = 0;
    TChave chave;
};
// The ICMS check: false only for a code not registered (then nothing changes); the rate and value
// messages of the test before a save only warn.
TDecisao DecideSituacaoIcms(const TCodigoSituacao &codigo, const TCasoIcms &caso);

struct TCasoIpi {
    bool validaValores = false;
    double aliquota = 0;
    double valor = 0;
    TChave chave;
};
// The IPI check: a code not registered, not of entry, or (before a save) a taxed code without rate
// or value refuses and leaves boxes and switch as they were.
TDecisao DecideSituacaoIpi(const TCodigoSituacao &codigo, const TCasoIpi &caso);

struct TCasoPisCofins {
    bool validaValores = false;
    double aliquotaPis = 0, valorPis = 0, aliquotaCofins = 0, valorCofins = 0;
    TChave chavePis, chaveCofins;
};
// The PIS/COFINS check: a code not registered refuses and changes nothing; a code not of entry or
// (before a save) a taxed code without rates or values refuses but still lays out the switches; a
// code of a type other than 1, 2 or 3 that is not of rate zero refuses without a message.
TDecisao DecideSituacaoPisCofins(const TCodigoSituacao &codigo, const TCasoPisCofins &caso);

// The ISS switch is allowed only while base and rate are above 0.
TDecisaoChave DecideChaveIss(TChave chave, double base, double aliquota);

// The CFOP check: the message, or an empty text when the CFOP is one of entry.
QString MensagemCfopEntrada(bool cadastrado, const QString &operacao);

// A CFOP's kind against the invoice's states: "DE" within the company's state, "FE" from another
// state, "EI" from abroad (partner state "EX"). The refusal's message, or an empty text when the
// kind suits (a freight document is not checked).
QString MensagemCfopEstados(const QString &tipoNatureza, const QString &ufEmpresa, const QString &ufParceiro, bool frete);

// "Tipo de Crédito ..." (base false) or "Base de Crédito ..." not allowed for the CFOP.
QString MensagemCreditoNaoPermitido(bool base, qint64 cfop);

// Whether a PIS/COFINS code may be used with the supplier: refused only when both were found, the
// supplier's entity is a natural person ("F") and the code does not allow it (0).
bool PermitePessoaFisica(bool encontrado, const QString &tipoEntidade, int permitePessoaFisica);
QString MensagemPessoaFisica(const QString &cst);
extern const QString kTituloAtencao;  // "..:: Atenção ::.."

// ---- Reading the codes -------------------------------------------------------------------------
TCodigoSituacao LeSituacaoIcms(const QString &cst);
TCodigoSituacao LeSituacaoIpi(const QString &cst);
TCodigoSituacao LeSituacaoPisCofins(const QString &cst);
// ressarcimento_st of the entry category whose key is `categoria` as text (not a number: 0);
// 0 when there is no such category.
int LeRessarcimentoSt(const QString &categoria);

// ---- Applying a decision to the controls -------------------------------------------------------
void AplicaCaixa(TControlBase &caixa, bool ligada);
void AplicaValorLiberado(TDBEdit &valor, bool liberado);
void AplicaChave(const TDecisaoChave &decisao, TDBCheckBox *chave, TDBEdit &valor);

}  // namespace nota_entrada

// ---- The routines the item editor and the invoice detail form call -----------------------------
// Value box and switch of a hand-released value; without a switch nothing changes. True.
bool HabilitaEdicaoValorLiberado(TDBEdit &valor, TDBCheckBox *chave);
// The ISS boxes and their switch; without a switch nothing changes. True.
bool HabilitaEdicaoValorISS(TDBEdit &base, TDBEdit &aliquota, TDBEdit &valor, TDBCheckBox *chave);

// `categoria` is the invoice's entry category key as text.
bool ValidaSituacaoTributariaICMS(const QString &cst, bool validaValores, TDBEdit &aliquota,
                                  int transferencia, TDBEdit &valor, TDBCheckBox *chave,
                                  const QString &categoria, int regimeEspecial);
bool ValidaSituacaoTributariaIPI(const QString &cst, bool validaValores, TDBEdit &aliquota,
                                 TDBEdit &valor, TDBCheckBox *chave);
bool ValidaSituacaoTributariaPISCOFINS(const QString &cst, bool validaValores,
                                       TDBEdit &aliquotaPis, TDBEdit &valorPis,
                                       TDBEdit &aliquotaCofins, TDBEdit &valorCofins,
                                       TDBCheckBox *chavePis, TDBCheckBox *chaveCofins);
bool ValidaCFOPEntrada(qint64 cfop);
// The description control's field receives the allowed credit's description, or the empty text
// (then the refusal is shown and the result is false).
bool ValidaTipoCreditoPISCOFINS(TDBFieldControl &descricao, qint64 cfop, qint64 codigoCredito);
bool ValidaBaseCreditoPISCOFINS(TDBFieldControl &descricao, qint64 cfop, qint64 codigoCredito);
// The natural-person check of the test before a save; a warning box when refused.
bool ValidaSituacaoPISCOFINSPessoaFisica(const QString &cst, qint64 codigoFornecedor);
