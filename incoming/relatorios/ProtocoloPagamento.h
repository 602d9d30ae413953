#pragma once
// "Protocolo de Pagamento": one voucher per payable title of an incoming invoice (its own titles
// and its part of advance-free linked ones; advances left out), with the supplier, the payee's
// bank data, the title and the invoice, and the signature lines for reception, conference and
// authorisation; two vouchers per A4 page, previewed from the editor's "Protocolo".
#include "Currency.h"
#include "U_Preview.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class TDatabase;

namespace notaentrada {

struct ProtocoloTitulo {
    qint64 chave = 0;
    QString especieTitulo, titulo, numeroBoleto, observacao, banco;
    QDate vencimento, emissao, entradaNota;
    qint64 empresa = 0, empresaLocal = 0;
    Currency valorTitulo, valorNota;
    QString cnpjFornecedor, razaoSocial, fantasia, endereco1, endereco2;
    QString especieNota, notaEntrada, categoria;
    QString vendedorFav, bancoFav, agenciaFav, digitoAgenciaFav, contaFav, digitoContaFav;
};

QList<ProtocoloTitulo> LeProtocolo(TDatabase *db, qint64 nota);
// The lines one voucher prints, in order (the payee's bank region and the seller only when set).
QStringList LinhasProtocolo(const ProtocoloTitulo &t);

class TProtocoloPagamento : public TRelatorio {
public:
    explicit TProtocoloPagamento(QList<ProtocoloTitulo> titulos) : m_titulos(std::move(titulos)) {}
    QString TituloRelatorio() const override { return QStringLiteral("Protocolo de Pagamento"); }
    int QuantidadePaginas() override { return int((m_titulos.size() + 1) / 2); }
    QPageLayout LayoutPagina(int pagina) override;
    void DesenhaPagina(QPainter &painter, int pagina) override;

private:
    QList<ProtocoloTitulo> m_titulos;
};

// The editor's "Protocolo": the preview of the invoice's vouchers, or the warning "Não existe
// Protocolo a ser impresso!".
void ImprimeProtocoloPagamento(TDatabase *db, qint64 nota);

}  // namespace notaentrada
