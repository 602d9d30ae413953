#pragma once
// The carriage of an incoming invoice on the tab "Transporte": the carrier (looked up, its plate
// copied, an unknown or inactive one refused), the cities of origin and destination, and for
// transport documents (models 57, 63, 67) the freight and transport modalities the entry category
// imposes (the tab locked or freed by them and by the invoice's situation), and the carrier of a
// CT-e proposed from its issuer.
#include <QObject>
#include <QString>
#include <QVariant>

class TSpeedButton;
class TF_Nota_Entrada_Detalhe_Novo;

class TTransporteNotaEditor : public QObject {
    Q_OBJECT
public:
    explicit TTransporteNotaEditor(TF_Nota_Entrada_Detalhe_Novo *editor);

    TSpeedButton *b_transportadora, *btnCidadeOrigem, *btnCidadeDestino;

    // The values last applied, taken when the invoice is shown.
    void Abre();
    void b_transportadoraClick();
    void btnCidadeOrigemClick();
    void btnCidadeDestinoClick();
    // Leaving the carrier field.
    void DBEdit13Exit();
    // Locks, fills or frees the tab for a transport document by its entry category.
    void HabilitaTransporte();
    // Proposes the carrier of a CT-e from its issuer (the supplier, or the customer of a return).
    void AtualizaTransportadoraCTe();
    void DesabilitaCamposTransporte();
    void HabilitaCamposTransporte();
    // After the category, model and party exits ran the rules above.
    void GuardaAplicados();

    QVariant v_sequencial_categoria_entrada_old;
    QString v_codigo_modelo_documento_old;
    QString v_codigo_cliente_old, v_codigo_fornecedor_old;

private:
    void cidade(const char *campo, class TDBEdit *edit);
    TF_Nota_Entrada_Detalhe_Novo *m_ed;
};
